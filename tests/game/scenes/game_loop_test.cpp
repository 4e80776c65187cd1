#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/navigation/navigation_fixture.h"
#include "platform/input/input_script.h"
#include "save/save_data_manager.h"

namespace pomki::test {
namespace {

// The loop a player goes round, headless on the shipped scenes: home, the
// first stage played with its solution, the result, the next stage; and the
// progress still there after the game is started again.
class GameLoopTest : public NavigationTest {
  protected:
    // Runs frames until the active scene is `name`, at most `seconds`.
    bool RunUntilScene(const std::string& name, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && scene() != name; ++i) Frames(1);
        return scene() == name;
    }
    // The stage's solution, its frames counted from the next frame.
    void PlaySolution(const std::string& stage, float seconds) {
        std::ifstream in(std::filesystem::path(POMKI_CONTENT_DIR) / "solutions" / (stage + ".txt"));
        std::ostringstream shifted;
        std::string line;
        const int64_t base = world_->frameCount();
        while (std::getline(in, line)) {
            std::istringstream words(line);
            int64_t frame = 0;
            if (line.empty() || line[0] == '#' || !(words >> frame)) continue;
            std::string rest;
            std::getline(words, rest);
            shifted << base + frame << rest << "\n";
        }
        InputScript script = InputScript::Parse(shifted.str(), stage + ".txt");
        for (int i = 0; i < static_cast<int>(seconds * 60) && scene() == stage; ++i) {
            script.Feed(*world_);
            world_->Frame(1.0 / 60.0);
        }
    }
    void Tap(const std::string& path) { Play({{1, "tap " + path}}, 3); }
    bool Shown(const std::string& path) {
        GameObject* o = world_->activeScene().FindPath(path);
        return o && o->activeInHierarchy();
    }
};

TEST_F(GameLoopTest, HomeToTheFirstStageToTheResultToTheNextStage) {
    ASSERT_TRUE(Load("Home"));
    Frames(1);
    Tap("Canvas/StartButton");
    ASSERT_TRUE(RunUntilScene("stage_1", 1)) << "a fresh store starts at the first stage";

    PlaySolution("stage_1", 30);
    ASSERT_TRUE(RunUntilScene("Result", 5)) << "the clear leads to the result";
    const int hearts = SaveDataManager::GetCurrentGotSeeds();
    EXPECT_EQ(hearts, 3);
    Frames(3 * 60);  // the hearts appear one by one
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Shown("Canvas/Hearts/Heart" + std::to_string(i)), i <= hearts) << i;

    Tap("Canvas/NextButton");
    ASSERT_TRUE(RunUntilScene("stage_2", 1));
    EXPECT_EQ(SaveDataManager::GetCurrentStage(), 1);

    // Started again, the game remembers the clear: continuing goes on to stage 2.
    RestartGame();
    ASSERT_TRUE(Load("Home"));
    Frames(1);
    EXPECT_EQ(SaveDataManager::GetClearStage(), 1);
    EXPECT_EQ(SaveDataManager::GetGotSeedsInStage(0), hearts);
    Tap("Canvas/StartButton");
    EXPECT_TRUE(RunUntilScene("stage_2", 1));
}

}  // namespace
}  // namespace pomki::test
