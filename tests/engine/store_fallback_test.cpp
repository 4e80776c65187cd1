// When the data folder cannot hold the store, the game plays on with a store
// that lasts the run, says so, and leaves nothing of it behind.
#include <gmock/gmock.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/store/kv_store.h"
#include "support/run_pomki.h"
#include "support/temp_dir.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StoreFallback, AFolderInTheStoresPlaceGivesAStoreForThisRunOnly) {
    TempDir dir;
    fs::create_directories(dir.path() / "store.sqlite");
    ScopedEnv tmp("TMPDIR", (dir.path() / "no-such-folder").c_str());
    WorldSettings settings;
    settings.dataDir = dir.path();
    LogCapture log;
    {
        World world(settings);
        EXPECT_FALSE(world.saveKept());
        EXPECT_EQ(log.Count("progress cannot be saved this run"), 1);
        EXPECT_TRUE(world.store().SetInt("ClearStage", 3));
        EXPECT_EQ(world.store().GetInt("ClearStage"), 3);
    }
    // Nothing was made beside the folder, and the next run starts without that progress.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    World again(settings);
    EXPECT_EQ(again.store().GetInt("ClearStage"), std::nullopt);
}

TEST(StoreFallback, AHealthyDataFolderKeepsTheSave) {
    TempDir dir;
    WorldSettings settings;
    settings.dataDir = dir.path();
    World world(settings);
    EXPECT_TRUE(world.saveKept());
    EXPECT_EQ(world.store().file(), dir.path() / "store.sqlite");
}

TEST(StoreFallback, ThePlayerIsToldAtStartThatProgressWillNotBeKept) {
    TempDir dir;
    for (bool broken : {true, false}) {
        fs::path data = dir.path() / (broken ? "broken" : "healthy");
        fs::create_directories(data);
        if (broken) fs::create_directories(data / "store.sqlite");
        RunResult r = RunPomki({"--headless", "--scene", "Sample", "--frames", "3", "--data-dir",
                                data.string(), "--cache-dir", (dir.path() / "cache").string()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("dialog \"データを保存できません") != std::string::npos, broken)
            << r.output;
    }
}

}  // namespace
}  // namespace pomki::test
