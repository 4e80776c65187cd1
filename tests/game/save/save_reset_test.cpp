// A damaged save, as a player meets it: the home screen says once that the game starts
// afresh, and stage select shows no picture of a stage the fresh progress has not cleared.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/stage/stage_fixture.h"
#include "platform/render/image.h"
#include "platform/store/kv_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "save/damaged_save_pictures.h"
#include "support/run_pomki.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMessage = "Canvas/SaveResetMessage";

void Damage(const fs::path& store) {
    std::ofstream out(store, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 400; ++i) out << "this is no save file\n";
}

class SaveResetTest : public StageTest {
  protected:
    fs::path Data() const { return world_->settings().dataDir; }
    // The home screen as the game opens it; whether it shows the message.
    bool HomeShowsTheMessage() {
        EXPECT_TRUE(Load("Home"));
        Frames(1);
        GameObject* message = world_->activeScene().FindPath(kMessage);
        EXPECT_NE(message, nullptr);
        return message && message->activeInHierarchy();
    }
};

TEST_F(SaveResetTest, TheHomeScreenSaysOnceThatTheSaveStartedAfresh) {
    EXPECT_FALSE(HomeShowsTheMessage()) << "a new player's first start";
    // Damaged while the game is closed: the next start finds it so.
    RestartGame();
    Damage(Data() / "store.sqlite");

    ASSERT_TRUE(HomeShowsTheMessage());
    GameObject* message = world_->activeScene().FindPath(kMessage);
    EXPECT_THAT(message->transform().Find("Box/Message")->gameObject()->GetComponent<Text>()->text,
                ::testing::HasSubstr("セーブデータが こわれていた"));
    message->transform().Find("Box/OkButton")->gameObject()->GetComponent<Button>()->Click();
    Frames(1);
    EXPECT_FALSE(message->activeSelf()) << "OK puts it away";

    ASSERT_TRUE(Load("StageSelect"));
    Frames(1);
    EXPECT_FALSE(HomeShowsTheMessage()) << "back on the home screen in the same run";
    RestartGame();
    EXPECT_FALSE(HomeShowsTheMessage()) << "the next start opens the fresh save";
}

TEST_F(SaveResetTest, StagePicturesGoAsideWithTheDamagedCopy) {
    fs::create_directories(Data() / "thumbnails");
    const Image picture(9, 16, {40, 120, 220, 255});
    for (const char* file : {"stage_1.png", "stage_12.png", "thumbnails/stage_1.png"})
        ASSERT_TRUE(picture.SavePng(Data() / file));
    ASSERT_TRUE(picture.SavePng(Data() / "notes.png"));  // not a stage's: stays
    const fs::path copy = Data() / "store.sqlite.damaged";

    EXPECT_EQ(SetStagePicturesAside(Data(), copy), 3);
    const fs::path aside = Data() / "store.sqlite.damaged-pictures";
    for (const char* file : {"stage_1.png", "stage_12.png", "thumbnails/stage_1.png"}) {
        EXPECT_FALSE(fs::exists(Data() / file)) << file;
        EXPECT_TRUE(fs::exists(aside / file)) << file;
    }
    EXPECT_TRUE(fs::exists(Data() / "notes.png"));
    EXPECT_EQ(SetStagePicturesAside(Data(), {}), 0) << "a sound save moves nothing";
}

// The game itself, started twice over a damaged save: told once, nothing stray left.
TEST(SaveResetRunTest, TheGameStartsAfreshSaysSoOnceAndLeavesNoStrayFiles) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data / "thumbnails");
    {
        // A save in its write-ahead-log mode, cut short: opening it makes a log and an index.
        std::string bytes;
        {
            WorldSettings settings;
            settings.dataDir = dir.path() / "source";
            World world(settings);
            for (int i = 0; i < 60; ++i)
                world.store().SetText("k" + std::to_string(i), std::string(1000, 'a'));
        }
        bytes = ReadFile(dir.path() / "source" / "store.sqlite");
        ASSERT_GT(bytes.size(), 8192u);
        std::ofstream(data / "store.sqlite", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    ASSERT_TRUE(Image(9, 16, {40, 120, 220, 255}).SavePng(data / "stage_1.png"));

    auto run = [&] {
        RunResult r = RunPomki({"--headless", "--no-render", "--frames", "3", "--data-dir",
                                data.string(), "--cache-dir", (dir.path() / "cache").string(),
                                "--dump", (dir.path() / "dump.json").string()});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return ReadFile(dir.path() / "dump.json");
    };
    // The dump lists the message object by its path, its own active flag after it.
    const std::string shown = "\"path\": \"Canvas/SaveResetMessage\"";
    std::string dump = run();
    size_t at = dump.find(shown);
    ASSERT_NE(at, std::string::npos);
    EXPECT_THAT(dump.substr(dump.find("\"active\"", at), 16), ::testing::HasSubstr("true"));
    EXPECT_TRUE(fs::exists(data / "store.sqlite.damaged"));
    EXPECT_TRUE(fs::exists(data / "store.sqlite.damaged-pictures" / "stage_1.png"));
    EXPECT_FALSE(fs::exists(data / "stage_1.png"));
    for (const char* stray : {"store.sqlite.damaged-wal", "store.sqlite.damaged-shm"})
        EXPECT_FALSE(fs::exists(data / stray)) << stray;

    dump = run();
    at = dump.find(shown);
    ASSERT_NE(at, std::string::npos);
    EXPECT_THAT(dump.substr(dump.find("\"active\"", at), 16), ::testing::HasSubstr("false"));
}

}  // namespace
}  // namespace pomki::test
