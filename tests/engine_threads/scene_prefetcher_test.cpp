// Scene files parsed ahead on the prefetcher's worker: the same tree as a parse now, never a
// stale or broken one, and the scenes a loaded scene names are the ones fetched.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/content/content.h"
#include "platform/content/scene_prefetcher.h"
#include "platform/core/world.h"
#include "support/temp_dir.h"
#include "support/world_fixture.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Waits (bounded) until the worker has parsed `file`.
bool WaitParsed(const ScenePrefetcher& prefetcher, const fs::path& file) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!prefetcher.parsed(file)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(ScenePrefetcherTest, HandsOutTheTreeAParseWouldGiveOnceAndOnlyForFilesWanted) {
    TempDir dir;
    const fs::path a = dir.path() / "a.yaml", b = dir.path() / "b.yaml";
    WriteText(a, "objects:\n  - name: A\n    children: [{name: B, position: [1, 2]}]\n");
    WriteText(b, "objects: []\n");
    ScenePrefetcher prefetcher;
    prefetcher.Want({a, b});
    ASSERT_TRUE(WaitParsed(prefetcher, a));

    YAML::Node doc;
    ASSERT_TRUE(prefetcher.Take(a, doc));
    EXPECT_EQ(YAML::Dump(doc), YAML::Dump(Content::ParseFile(a)));
    YAML::Node again;
    EXPECT_FALSE(prefetcher.Take(a, again)) << "handed out once";
    prefetcher.Release(doc);
    EXPECT_TRUE(doc.IsNull());

    // A new wish drops what the old one fetched.
    ASSERT_TRUE(WaitParsed(prefetcher, b));
    prefetcher.Want({a});
    EXPECT_FALSE(prefetcher.Take(b, doc));
}

TEST(ScenePrefetcherTest, AFileChangedOrBrokenIsLeftForTheLoaderToParse) {
    TempDir dir;
    const fs::path edited = dir.path() / "edited.yaml", broken = dir.path() / "broken.yaml";
    WriteText(edited, "objects: []\n");
    WriteText(broken, "objects: [\n");
    ScenePrefetcher prefetcher;
    prefetcher.Want({edited, broken});
    ASSERT_TRUE(WaitParsed(prefetcher, edited));
    ASSERT_TRUE(WaitParsed(prefetcher, broken));
    WriteText(edited, "objects: [{name: Edited}]\n");

    YAML::Node doc;
    EXPECT_FALSE(prefetcher.Take(edited, doc)) << "the tree is of the old text";
    EXPECT_FALSE(prefetcher.Take(broken, doc)) << "the loader reports the error itself";
    EXPECT_THROW(Content::ParseFile(broken), LoadError);
}

class ScenePrefetchWorldTest : public WorldTest {
  protected:
    ScenePrefetchWorldTest() : WorldTest(POMKI_CONTENT_DIR) {}
};

TEST_F(ScenePrefetchWorldTest, ALoadedSceneFetchesTheScenesItsCallsName) {
    ASSERT_TRUE(world_->LoadSceneNow("Home"));
    EXPECT_EQ(world_->content()->PrefetchedScenes(),
              (std::vector<std::string>{"StageSelect", "Option"}));
    ASSERT_TRUE(world_->LoadSceneNow("StageSelect"));
    EXPECT_EQ(world_->content()->PrefetchedScenes(),
              (std::vector<std::string>{"StageSelect_1-10", "StageSelect_11-20", "Home"}));
}

}  // namespace
}  // namespace pomki::test
