#include <gmock/gmock.h>

#include <filesystem>
#include <string>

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
};

void PrintTo(const StageRun& run, std::ostream* os) {
    *os << run.scene;
}

constexpr StageRun kStages[] = {
    // A line outside the burrow's mouth has nothing to lean on: the hole
    // swallows it, then Pomki.
    {"stage_4", 3, 3, "1 down -0.15 -2.6\n3 move -0.15 -1.8\n5 move -0.15 -1.0\n6 up -0.15 -1.0\n"},
    // A bridge that stops short of the pillar: Pomki flies off its end into the sea.
    {"stage_5", 4, 2, "1 down -1 0.4\n3 move 0 0.4\n5 move 1 0.4\n6 up 1 0.4\n"},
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
        GameManager::retried = false;
        ASSERT_TRUE(Load(GetParam().scene));
        ASSERT_NE(gm(), nullptr);
    }
};

TEST_P(StageSolutionTest, TheSolutionClearsWithItsHearts) {
    const StageRun& run = GetParam();
    LoadStage();
    std::filesystem::path file =
        std::filesystem::path(POMKI_CONTENT_DIR) / "solutions" / (std::string(run.scene) + ".txt");
    PlayScript(InputScript::Load(file), 40);
    ASSERT_EQ(gm()->gameState, GameState::StageClear) << run.scene << " with " << file;
    EXPECT_EQ(gm()->clearHeart, run.hearts);
    EXPECT_EQ(SaveDataManager::GetGotSeedsInStage(run.stageNumber), run.hearts);
    EXPECT_EQ(SaveDataManager::GetClearStage(), run.stageNumber + 1);
}

TEST_P(StageSolutionTest, WithoutDrawingNothingStarts) {
    LoadStage();
    PlayScript(InputScript::Parse("", "none"), 12);
    EXPECT_EQ(gm()->gameState, GameState::WaitLinePaint);
    EXPECT_EQ(SaveDataManager::GetClearStage(), 0);
}

TEST_P(StageSolutionTest, ACarelessLineLoses) {
    LoadStage();
    PlayScript(InputScript::Parse(GetParam().badStroke, "careless"), 40);
    EXPECT_EQ(gm()->gameState, GameState::GameOver);
    EXPECT_EQ(SaveDataManager::GetClearStage(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageSolutionTest, ::testing::ValuesIn(kStages),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace pomki::test
