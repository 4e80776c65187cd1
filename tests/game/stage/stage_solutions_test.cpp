#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/stage/solution_script.h"
#include "game/stage/stage_fixture.h"
#include "platform/input/input_script.h"
#include "save/save_data_manager.h"

namespace pomki::test {
namespace {

// Every authored stage is played the way the runner plays it: with its
// solution from content/solutions/ it is cleared with the hearts its drawing
// leaves; left alone it never starts; a careless line loses it.
struct StageRun {
    const char* scene;
    int stageNumber;
    int hearts;             // hearts the solution's drawing leaves
    const char* badStroke;  // a line drawn where it does not help
    const char* lostWith;   // the message the careless line loses with
};

void PrintTo(const StageRun& run, std::ostream* os) {
    *os << run.scene;
}

constexpr StageRun kStages[] = {
    // A short line on the bank beside the trench: the sword falls on Pomki.
    {"stage_1", 0, 3, "1 down 3.5 -3\n3 move 4 -3\n4 up 4 -3\n", "あれはあぶないよ…"},
    // A line in the sky over the far bank: the rocks shove Pomki into the pit.
    {"stage_2", 1, 3, "1 down 4.5 3\n3 move 5 3\n4 up 5 3\n", "ならくへおちた"},
    // A line in the sky over the slide: Pomki slides into the sea.
    {"stage_3", 2, 3, "1 down -4 5\n3 move -3.5 5\n4 up -3.5 5\n", "およげないよ……"},
    // A short line outside the burrow's mouth: the hole swallows it, then Pomki.
    {"stage_4", 3, 2, "1 down -0.15 -2.6\n3 move -0.15 -1.8\n5 move -0.15 -1.0\n6 up -0.15 -1.0\n",
     "すいこまれちゃった"},
    // A flat line short of the pillar: Pomki flies off the slide into the sea.
    {"stage_5", 4, 2, "1 down -1 0.4\n3 move 0 0.4\n5 move 1 0.4\n6 up 1 0.4\n", "およげないよ……"},
    // A short line far from the stream: the pot fills and the flower drowns.
    {"stage_6", 5, 2, "1 down 4 3\n3 move 4.6 3\n4 up 4.6 3\n", "すいぼつした"},
    // A short line by Pomki: the stream splashes off the bracket into the pot.
    {"stage_7", 6, 2, "1 down -5.2 -5.5\n3 move -4.8 -5.5\n4 up -4.8 -5.5\n", "すいぼつした"},
    // A short line on the shore: the rain raises the sea over Pomki's rock.
    {"stage_8", 7, 2, "1 down 4 3\n3 move 4.6 3\n4 up 4.6 3\n", "およげないよ……"},
    // A short line over Pomki: the stream crosses the stage into the flower pot.
    {"stage_9", 8, 2, "1 down -5.2 -1.5\n3 move -4.8 -1.5\n4 up -4.8 -1.5\n", "すいぼつした"},
    // A short line on the ledge: the spout fills the basin over Pomki's stool.
    {"stage_10", 9, 2, "1 down 2 2\n3 move 2.6 2\n4 up 2.6 2\n", "およげないよ……"},
    // A short line over Pomki: the showers fill the flower pot under the cloud.
    {"stage_11", 10, 3, "1 down 4.4 1\n3 move 5 1\n4 up 5 1\n", "すいぼつした"},
    // A short line on the dry ground: the rain fills the basin over Pomki's stool.
    {"stage_12", 11, 2, "1 down 2 1\n3 move 2.6 1\n4 up 2.6 1\n", "およげないよ……"},
    // A line in the sky over the ledge: the belt carries Pomki off its end into the pit.
    {"stage_13", 12, 2, "1 down 3 4\n3 move 3.5 4\n4 up 3.5 4\n", "ならくへおちた"},
    // A line high in the sky: the cannon's shot falls short into the pit.
    {"stage_14", 13, 2, "1 down -3 6\n3 move -2.5 6\n4 up -2.5 6\n", "ならくへおちた"},
    // A line in the sky away from the mill: the mill tips the swords onto Pomki.
    {"stage_15", 14, 2, "1 down 4 6\n3 move 4.5 6\n4 up 4.5 6\n", "あれはあぶないよ…"},
    // A line in the sky over the island: the bucket pours Pomki into the sea.
    {"stage_16", 15, 2, "1 down 3 6\n3 move 3.5 6\n4 up 3.5 6\n", "おぼれた……"},
    // A line high in the sky: sped up, Pomki shoots off the deck into the sea.
    {"stage_17", 16, 2, "1 down -3 7\n3 move -2.5 7\n4 up -2.5 7\n", "おぼれた……"},
    // A line in the sky over the shed: the wheel throws the swords at Pomki.
    {"stage_18", 17, 2, "1 down 4 6\n3 move 4.5 6\n4 up 4.5 6\n", "あれはあぶないよ…"},
    // A line in the sky over the cliff: the plank tips and drops Pomki into the pit.
    {"stage_19", 18, 2, "1 down 4 6\n3 move 4.5 6\n4 up 4.5 6\n", "ならくへおちた"},
    // A line in the sky by the pulley: the bucket pours Pomki into the sea.
    {"stage_20", 19, 2, "1 down 2.6 6.5\n3 move 3.1 6.5\n4 up 3.1 6.5\n", "おぼれた……"},
    // A short line on the glass beside Pomki: the rock lands on both and breaks the glass.
    {"stage_21", 20, 3, "1 down 0.1 -2.7\n3 move 0.6 -2.7\n4 up 0.6 -2.7\n", "ならくへおちた"},
    // A line laid on the sword's shelf: it breaks sooner and the sword drops on Pomki.
    {"stage_22", 21, 2, "1 down -1.0 3.9\n3 move 0 3.9\n5 move 1.0 3.9\n6 up 1.0 3.9\n",
     "あれはあぶないよ…"},
    // A plate laid flat on the far ledge: Pomki flies off the slide into the sea.
    {"stage_23", 22, 3, "1 down 2.5 -0.8\n3 move 3.3 -0.8\n5 move 4.2 -0.8\n6 up 4.2 -0.8\n",
     "およげないよ……"},
    // The line alone: the balcony breaks and Pomki falls into the sea with nothing below.
    {"stage_24", 23, 2, "1 down -2.2 3.4\n3 move -1.6 3.4\n5 move -1.15 3.4\n6 up -1.15 3.4\n",
     "およげないよ……"},
    // A flat roof of ice: the swords lie on it until it breaks and drop on Pomki.
    {"stage_25", 24, 3, "1 down -3.4 -1.4\n3 move -1 -1.4\n5 move 1.2 -1.4\n6 up 1.2 -1.4\n",
     "あれはあぶないよ…"},
    // A plate far off to the right: the rock falls past the pane, the sword onto Pomki.
    {"stage_26", 25, 3, "1 down 4 -2\n3 move 4.5 -2\n5 move 5 -2\n6 up 5 -2\n",
     "あれはあぶないよ…"},
    // A line in the sky over the field: the machine rolls on and lances Pomki.
    {"stage_27", 26, 3, "1 down 4 -1\n3 move 4.5 -1\n4 up 4.5 -1\n", "あれはあぶないよ…"},
    // A line in the sky: the saucer pours into the flower pot and drowns it.
    {"stage_28", 27, 2, "1 down -1 4\n3 move -0.5 4\n4 up -0.5 4\n", "すいぼつした"},
    // A line dropped between the machine and Pomki: it rolls over it and lances Pomki.
    {"stage_29", 28, 3, "1 down 0 3\n3 move 0.5 3\n4 up 0.5 3\n", "あれはあぶないよ…"},
    // A line in the sky off to the right: the saucer's sword drops on Pomki.
    {"stage_30", 29, 3, "1 down 4 3\n3 move 4.5 3\n4 up 4.5 3\n", "あれはあぶないよ…"},
    // A line in the sky over the sea: the boss's balls knock Pomki off its pillar.
    {"stage_31", 30, 3, "1 down 0 3\n3 move 0.5 3\n4 up 0.5 3\n", "およげないよ……"},
    // A line in the sky over the wall: Pomki drops from the hatch through the beam.
    {"stage_32", 31, 3, "1 down 3.5 7\n3 move 4 7\n4 up 4 7\n", "れーざーにあたった"},
    // A line in the sky: the grasshopper drops into the trench and the bomb goes off by Pomki.
    {"stage_33", 32, 3, "1 down 3.5 5\n3 move 4 5\n4 up 4 5\n", "ばくはつした"},
    // A line in the sky off to the right: the bomb drops between the posts beside Pomki.
    {"stage_34", 33, 3, "1 down 3.5 3\n3 move 4 3\n4 up 4 3\n", "ばくはつした"},
    // A line in the sky: the grasshopper falls past the beam to the trench's floor and
    // the time runs out with the enemy still there.
    {"stage_35", 34, 3, "1 down -3.5 5\n3 move -3 5\n4 up -3 5\n", "たいむおーばー"},
    // A short line on the tower: the stream fills the flower pot and drowns it.
    {"stage_36", 35, 2, "1 down -4.5 3\n3 move -4 3\n4 up -4 3\n", "すいぼつした"},
    // A line in the sky over the cliff: the cannon's shot comes down into the black hole.
    {"stage_37", 36, 2, "1 down -4.5 5\n3 move -4 5\n4 up -4 5\n", "すいこまれちゃった"},
    // A short line on the ground by the belt's stand: the swords fall on Pomki.
    {"stage_38", 37, 2, "1 down -3 -6\n3 move -2.4 -6\n4 up -2.4 -6\n", "あれはあぶないよ…"},
    // A short line over the far shore: the stream splashes off the bracket into the pot.
    {"stage_39", 38, 2, "1 down 3 3\n3 move 3.6 3\n4 up 3.6 3\n", "すいぼつした"},
    // A short plate in the sky over the island: the bucket pours Pomki into the black hole.
    {"stage_41", 39, 3, "1 down 3 5\n3 move 3.5 5\n4 up 3.5 5\n", "すいこまれちゃった"},
    // A short line on the ground: the rain loads the glass shelf until the sword drops on Pomki.
    {"stage_42", 40, 3, "1 down 4 -6\n3 move 4.6 -6\n4 up 4.6 -6\n", "あれはあぶないよ…"},
    // A flat bridge across the posts: smooth Pomki slides along it and off into the sea.
    {"stage_43", 41, 2,
     "1 down -1.3 -2.6\n3 move -0.3 -2.6\n5 move 0.7 -2.6\n7 move 1.7 -2.6\n9 move 2.7 -2.6\n"
     "10 up 2.7 -2.6\n",
     "おぼれた……"},
    // A short line on the ledge: the stream breaks the glass under Pomki.
    {"stage_44", 42, 2, "1 down 4 3\n3 move 4.6 3\n4 up 4.6 3\n", "ならくへおちた"},
    // A line in the sky: the belt carries Pomki through the pad and off its end.
    {"stage_45", 43, 3, "1 down -4 5\n3 move -3.5 5\n4 up -3.5 5\n", "ならくへおちた"},
    // A line high over the pit: the belt drops the bomb beside Pomki in the hollow.
    {"stage_46", 44, 2, "1 down 4.2 5\n3 move 4.7 5\n4 up 4.7 5\n", "ばくはつした"},
    // A plate high over the cliff: the shot flies over the island into the sea.
    {"stage_47", 45, 3, "1 down -2 5\n3 move -1.5 5\n5 move -1 5\n6 up -1 5\n", "おぼれた……"},
    // A line laid flat on the floor past the glass: the bomb rolls over it to Pomki.
    {"stage_48", 46, 2, "1 down 0.3 -1.55\n3 move 1.4 -1.55\n5 move 2.5 -1.55\n6 up 2.5 -1.55\n",
     "ばくはつした"},
    // A line high in the sky: the shot tips the seesaw and Pomki slides into the pit.
    {"stage_49", 47, 2, "1 down 4 5\n3 move 4.5 5\n4 up 4.5 5\n", "ならくへおちた"},
    // A short line by the cup: the stream breaks the glass under Pomki.
    {"stage_50", 48, 2, "1 down 4 3\n3 move 4.6 3\n4 up 4.6 3\n", "ならくへおちた"},
    // A line in the sky off to the right: the last sword falls on Pomki.
    {"stage_ending", 49, 3, "1 down 4 2\n3 move 4.5 2\n4 up 4.5 2\n", "あれはあぶないよ…"},
};

class StageSolutionTest : public StageTest, public ::testing::WithParamInterface<StageRun> {
  protected:
    // Plays `script` from the stage's first frame until the stage ends or
    // `seconds` pass.
    void PlayScript(InputScript script, float seconds) {
        int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            script.Feed(*world_);
            world_->Frame(1.0 / 60.0);
            GameState s = gm()->gameState;
            if (s == GameState::StageClear || s == GameState::GameOver) return;
        }
    }
    void LoadStage() {
        ASSERT_TRUE(Load(GetParam().scene));
        ASSERT_NE(gm(), nullptr);
    }
};

TEST_P(StageSolutionTest, TheSolutionClearsWithItsHearts) {
    const StageRun& run = GetParam();
    LoadStage();
    std::filesystem::path file =
        std::filesystem::path(POMKI_CONTENT_DIR) / "solutions" / (std::string(run.scene) + ".txt");
    PlayScript(InputScript::Load(file), 20);
    ASSERT_EQ(gm()->gameState, GameState::StageClear) << run.scene << " with " << file;
    EXPECT_EQ(gm()->clearHeart, run.hearts);
    EXPECT_EQ(SaveDataManager::GetGotSeedsInStage(run.stageNumber), run.hearts);
    EXPECT_EQ(SaveDataManager::GetClearStage(), run.stageNumber + 1);
}

// Where three hearts are possible, a second solution (NAME.3hearts.txt) shows the way.
TEST_P(StageSolutionTest, ASecondSolutionEarnsThreeHearts) {
    const StageRun& run = GetParam();
    std::filesystem::path file = std::filesystem::path(POMKI_CONTENT_DIR) / "solutions" /
                                 (std::string(run.scene) + ".3hearts.txt");
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no three-heart solution";
    LoadStage();
    PlayScript(InputScript::Load(file), 20);
    ASSERT_EQ(gm()->gameState, GameState::StageClear) << run.scene << " with " << file;
    EXPECT_EQ(gm()->clearHeart, 3);
    EXPECT_EQ(SaveDataManager::GetGotSeedsInStage(run.stageNumber), 3);
}

TEST_P(StageSolutionTest, WithoutDrawingNothingStarts) {
    LoadStage();
    // Past the time limit: a clock that ran without play would have ended the stage.
    PlayScript(InputScript::Parse("", "none"), gm()->deathTime + 1);
    EXPECT_EQ(gm()->gameState, GameState::WaitLinePaint);
    EXPECT_EQ(SaveDataManager::GetClearStage(), 0);
}

TEST_P(StageSolutionTest, ACarelessLineLoses) {
    LoadStage();
    std::string lostWith;
    gm()->gameOverMethod.Add([&lostWith](const std::string& text) { lostWith = text; });
    PlayScript(InputScript::Parse(GetParam().badStroke, "careless"), 20);
    EXPECT_EQ(gm()->gameState, GameState::GameOver);
    EXPECT_EQ(lostWith, GetParam().lostWith);  // to the stage's hazard, not the clock
    EXPECT_EQ(SaveDataManager::GetClearStage(), 0);
}

// The hint's dots in the order they are placed, one stroke per run of dots:
// a gap wider than kDotGap between neighbours starts the next stroke.
std::vector<std::vector<Vector2>> HintStrokes(GameObject& hint) {
    constexpr float kDotGap = 1.0f;
    std::vector<std::vector<Vector2>> strokes;
    for (GameObject* dot : hint.children()) {
        const Vector2 at = dot->transform().position().xy();
        if (strokes.empty() ||
            std::hypot(at.x - strokes.back().back().x, at.y - strokes.back().back().y) > kDotGap)
            strokes.emplace_back();
        strokes.back().push_back(at);
    }
    return strokes;
}

TEST_P(StageSolutionTest, TracingTheHintClears) {
    // A player who watched the hint video draws along the dots, stroke for
    // stroke where the solution draws, with the solution's taps in between.
    LoadStage();
    ASSERT_NE(gm()->dotLine, nullptr) << GetParam().scene << " has no hint";
    std::vector<std::vector<Vector2>> strokes = HintStrokes(*gm()->dotLine);
    const std::filesystem::path file = std::filesystem::path(POMKI_CONTENT_DIR) / "solutions" /
                                       (std::string(GetParam().scene) + ".txt");
    const std::string solution = ReadText(file);
    ASSERT_EQ(static_cast<int>(strokes.size()), CountStrokes(solution))
        << "the hint's dots show as many strokes as the solution draws";
    PlayScript(InputScript::Parse(RedrawStrokes(solution, strokes), "hint"), 20);
    EXPECT_EQ(gm()->gameState, GameState::StageClear) << GetParam().scene;
}

INSTANTIATE_TEST_SUITE_P(Stages, StageSolutionTest, ::testing::ValuesIn(kStages),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace pomki::test
