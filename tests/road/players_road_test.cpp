#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/stage_settings.h"
#include "game/stage/solution_script.h"
#include "game/stage/stage_fixture.h"
#include "platform/core/operation_call.h"
#include "platform/input/input_script.h"
#include "save/save_data_manager.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

// The whole game as a player walks it, on a real store: from "Home" into
// stage_1, each stage of the table cleared by its solution in order, the
// result screen's "next" taken after each, the hearts gates in front of each
// group of ten holding while the hearts held are short (the player then
// replays earlier stages with their three-heart solutions) and opening once
// they suffice, and home after "stage_ending".
//
// Stages are being authored while this runs against the table as it stands:
// a stage without a solution yet is a skipped leg, written to the output
// ("[ SKIPPED LEG ]"), and the road goes on into the stage after it directly,
// as stage select would; a gate or the ending behind such a stage is reported
// as not walked rather than guessed.
class PlayersRoadTest : public StageTest {
  protected:
    PlayersRoadTest() : table_(StageSettings::Load()) {}

    static fs::path Solution(const std::string& scene, const char* suffix = ".txt") {
        return fs::path(POMKI_CONTENT_DIR) / "solutions" / (scene + suffix);
    }
    const StageSettings::Param& Row(int number) const { return table_->param[number]; }
    int Rows() const { return static_cast<int>(table_->param.size()); }
    std::string Scene() const { return SceneManager::activeSceneName(); }

    // Runs frames until the active scene is `scene`, at most `frames` of them.
    bool FramesUntilScene(const std::string& scene, int frames) {
        for (int i = 0; i < frames && Scene() != scene; ++i) Frames(1);
        return Scene() == scene;
    }

    // Taps a widget of the active scene and lets its click (on the release)
    // and a scene load it asks for happen.
    void Tap(const std::string& path) { Play({{1, "tap " + path}}, 3); }

    // Plays a solution file on the stage that has just become active: its
    // frames count from the stage's first frame, as the runner counts them.
    // True once the clear has led to "Result".
    bool PlaySolution(const fs::path& file, float deathTime) {
        InputScript script =
            InputScript::Parse(OffsetFrames(ReadText(file), world_->frameCount()), file.string());
        const std::string stage = Scene();
        const int frames = static_cast<int>((deathTime + kEndSeconds) * 60);
        for (int i = 0; i < frames && Scene() == stage; ++i) {
            if (gm() && gm()->gameState == GameState::GameOver) {
                ADD_FAILURE() << stage << " lost with " << file;
                return false;
            }
            script.Feed(*world_);
            Frames(1);
        }
        return Scene() == "Result";
    }

    // Enters stage `number` the way stage select's buttons do.
    void EnterStage(int number) {
        GameObject* navigation = world_->Find("Navigation");
        if (navigation && CallOperation(*navigation, "UILoadScene", "LoadStage", number + 1)) {
            Frames(1);
        } else {
            ASSERT_TRUE(Load(Row(number).sceneName));
        }
        ASSERT_EQ(Scene(), Row(number).sceneName);
    }

    // Clears the stage just entered with `file`; false (and a failure) if it does not.
    bool Clear(int number, const fs::path& file) {
        const bool cleared = PlaySolution(file, Row(number).deathTime);
        EXPECT_TRUE(cleared) << Row(number).sceneName << " not cleared by " << file;
        return cleared;
    }

    void Skipped(const std::string& what) {
        std::cout << "[ SKIPPED LEG ] " << what << std::endl;
        skipped_ += (skipped_.empty() ? "" : "; ") + what;
        RecordProperty("skipped_legs", skipped_);
    }

    // Held short at the gate in front of stage `next`: replays earlier stages
    // with their three-heart solutions, in stage order, until the hearts
    // suffice, then clears the gate's stage `gate` again. False when every
    // three-heart solution is spent and the gate still holds.
    bool EarnHeartsFor(int next, int gate) {
        const int need = Row(next).needHertNum;
        for (int n = 0; n < next && SaveDataManager::GetTotalSeeds() < need; ++n) {
            const fs::path three = Solution(Row(n).sceneName, ".3hearts.txt");
            if (SaveDataManager::GetGotSeedsInStage(n) >= 3 || !fs::exists(three)) continue;
            EnterStage(n);
            if (!Clear(n, three)) return false;
            EXPECT_EQ(SaveDataManager::GetCurrentGotSeeds(), 3) << three;
        }
        if (SaveDataManager::GetTotalSeeds() < need) return false;
        EnterStage(gate);
        return Clear(gate, Solution(Row(gate).sceneName));
    }

    static constexpr float kEndSeconds = 6;  // the clear's fade and the load of "Result"

    std::shared_ptr<const StageSettings> table_;
    std::string skipped_;
};

TEST_F(PlayersRoadTest, EveryStageInOrderThroughTheGatesToTheEndingAndHome) {
    ASSERT_TRUE(Load("Home"));
    Frames(2);
    Tap("Canvas/StartButton");
    ASSERT_EQ(Scene(), Row(0).sceneName) << "a fresh store starts at the first stage";

    int gatesHeld = 0;
    int gatesOpened = 0;
    int unsolved = 0;  // stages behind us that have no solution yet
    for (int n = 0; n < Rows(); ++n) {
        const std::string stage = Row(n).sceneName;
        ASSERT_EQ(Scene(), stage);
        const bool last = n + 1 == Rows();
        if (!fs::exists(Solution(stage))) {
            ++unsolved;
            if (last) {
                Skipped(stage + ": no solution yet; the way home after it is not walked");
                break;
            }
            Skipped(stage + ": no solution yet; entered " + Row(n + 1).sceneName + " directly" +
                    ((n + 1) % 10 == 0 ? ", its gate not walked" : ""));
            ASSERT_TRUE(Load(Row(n + 1).sceneName));
            continue;
        }
        ASSERT_TRUE(Clear(n, Solution(stage)));
        const int held = SaveDataManager::GetTotalSeeds();
        EXPECT_GE(SaveDataManager::GetCurrentGotSeeds(), 1) << stage;
        EXPECT_EQ(SaveDataManager::GetCurrentStage(), n);
        Frames(30);  // the result screen settles

        Tap("Canvas/NextButton");
        if (last) {
            EXPECT_EQ(Scene(), "Home") << "after \"" << stage << "\" the road ends at home";
            break;
        }
        const bool gate = (n + 1) % 10 == 0;
        const int need = Row(n + 1).needHertNum;
        if (gate && held < need) {
            // The gate holds: the result screen stays and says the hearts are short.
            ASSERT_EQ(Scene(), "Result") << "the gate to " << Row(n + 1).sceneName << " needs "
                                         << need << " hearts; " << held << " are held";
            GameObject* balloon = world_->Find("Canvas/Fukidasi_tarinai");
            ASSERT_NE(balloon, nullptr);
            EXPECT_TRUE(balloon->activeSelf());
            ++gatesHeld;
            if (!EarnHeartsFor(n + 1, n)) {
                const std::string why = "the gate to " + Row(n + 1).sceneName + " needs " +
                                        std::to_string(need) + " hearts; the solutions earn " +
                                        std::to_string(SaveDataManager::GetTotalSeeds());
                ASSERT_GT(unsolved, 0) << why;
                Skipped(why + " with " + std::to_string(unsolved) +
                        " stages unsolved before it; entered it directly");
                ASSERT_TRUE(Load(Row(n + 1).sceneName));
                continue;
            }
            Frames(30);
            Tap("Canvas/NextButton");
        }
        if (gate) {
            ++gatesOpened;
            EXPECT_GE(SaveDataManager::GetTotalSeeds(), need);
        }
        ASSERT_EQ(Scene(), Row(n + 1).sceneName)
            << "\"next\" after " << stage << " with " << SaveDataManager::GetTotalSeeds()
            << " hearts held";
    }
    std::cout << "gates held " << gatesHeld << ", opened " << gatesOpened << "; hearts held "
              << SaveDataManager::GetTotalSeeds() << std::endl;
    RecordProperty("hearts_held", SaveDataManager::GetTotalSeeds());
}

}  // namespace
}  // namespace pomki::test
