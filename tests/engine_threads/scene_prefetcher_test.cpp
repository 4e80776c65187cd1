// Scene files parsed ahead on the prefetcher's worker: the same tree as a parse now, never a
// stale or broken one, and the scenes a loaded scene names are the ones fetched.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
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

// Truncating makes a second call on the same path replace the whole text, which the edited-file
// test relies on.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Waits (bounded) until the worker has parsed `file`.
bool WaitParsed(const ScenePrefetcher& prefetcher, const fs::path& file) {
    // The steady clock keeps the limit at 20 seconds even if the system time is changed. A worker
    // that never finishes thus fails the caller's assertion instead of hanging the run.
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
    // The worker runs on its own thread, so the test waits here; otherwise the take below could
    // come before there is a tree.
    ASSERT_TRUE(WaitParsed(prefetcher, a));

    YAML::Node doc;
    ASSERT_TRUE(prefetcher.Take(a, doc));
    // The trees are compared as dumped text, since yaml-cpp's == on nodes asks whether they are
    // the same node, not whether their contents match.
    EXPECT_EQ(YAML::Dump(doc), YAML::Dump(Content::ParseFile(a)));
    YAML::Node again;
    EXPECT_FALSE(prefetcher.Take(a, again)) << "handed out once";
    // Release takes the caller's node as well: it is null afterwards and its tree can't be read
    // through it any more.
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
    // Both waits must come before the edit. If the worker read the file after it, the tree would
    // be of the new text and handing it out would be right. The second wait also shows that a file
    // that fails to parse still counts as parsed, though it has no tree to give.
    ASSERT_TRUE(WaitParsed(prefetcher, edited));
    ASSERT_TRUE(WaitParsed(prefetcher, broken));
    // The new text is 26 bytes against 12 before, so the file differs in size and not just in its
    // time stamp, which may be too coarse for two quick writes.
    WriteText(edited, "objects: [{name: Edited}]\n");

    YAML::Node doc;
    EXPECT_FALSE(prefetcher.Take(edited, doc)) << "the tree is of the old text";
    EXPECT_FALSE(prefetcher.Take(broken, doc)) << "the loader reports the error itself";
    EXPECT_THROW(Content::ParseFile(broken), LoadError);
}

TEST(ScenePrefetcherTest, TheTemplatesAWantedScenePlacesComeWithItWhileItIsWanted) {
    TempDir dir;
    const fs::path scenes = dir.path() / "scenes", templates = dir.path() / "templates";
    fs::create_directories(scenes);
    fs::create_directories(templates);
    const fs::path stage = scenes / "stage.yaml", other = scenes / "other.yaml";
    const fs::path button = templates / "Button.yaml", icon = templates / "Icon.yaml",
                   unused = templates / "Unused.yaml";
    // Button is placed twice, once at the top and once nested in a group's children. The last
    // entry leads out of the templates folder to a scene file that does exist, so its absence
    // below comes from the name being refused, not from a missing file.
    WriteText(stage,
              "objects:\n  - template: Button\n  - name: Group\n    children:\n"
              "      - {template: Button, position: [1, 0]}\n  - template: ../scenes/other\n");
    // Icon is named here and not in the stage, so it can be found only by looking through Button's
    // own tree.
    WriteText(button, "name: Button\nchildren:\n  - template: Icon\n");
    WriteText(icon, "name: Icon\n");
    WriteText(unused, "name: Unused\n");
    WriteText(other, "objects: []\n");
    ScenePrefetcher prefetcher(templates);
    prefetcher.Want({stage});
    ASSERT_TRUE(WaitParsed(prefetcher, button));
    ASSERT_TRUE(WaitParsed(prefetcher, icon)) << "a template placed by a template";
    EXPECT_FALSE(prefetcher.parsed(unused));
    EXPECT_FALSE(prefetcher.parsed(other)) << "a name outside the folder is no template";

    YAML::Node doc;
    // Taking Button and leaving Icon sets up the two checks below: a template already handed out
    // is not fetched again, while one still held goes when its scene is no longer wanted.
    ASSERT_TRUE(prefetcher.Take(button, doc));
    EXPECT_EQ(YAML::Dump(doc), YAML::Dump(Content::ParseFile(button)));
    // The loader keeps a template it has: it is not parsed again for a later wish.
    prefetcher.Want({other, stage});
    ASSERT_TRUE(WaitParsed(prefetcher, other));
    EXPECT_FALSE(prefetcher.parsed(button));
    // A wish without the scene drops its templates.
    prefetcher.Want({other});
    EXPECT_FALSE(prefetcher.parsed(icon));
}

class ScenePrefetchWorldTest : public WorldTest {
  protected:
    // These tests run on the game's own content, so the expected lists below change whenever the
    // calls in those scenes do.
    ScenePrefetchWorldTest() : WorldTest(POMKI_CONTENT_DIR) {}
};

TEST_F(ScenePrefetchWorldTest, ALoadedSceneFetchesTheScenesItsCallsName) {
    ASSERT_TRUE(world_->LoadSceneNow("Home"));
    // The comparison is exact: a scene too many, or the same scenes in another order, fails it.
    EXPECT_EQ(world_->content()->PrefetchedScenes(),
              (std::vector<std::string>{"StageSelect", "Option"}));
    ASSERT_TRUE(world_->LoadSceneNow("StageSelect"));
    // Option, which came from Home, is gone: each loaded scene replaces the list instead of adding
    // to it.
    EXPECT_EQ(world_->content()->PrefetchedScenes(),
              (std::vector<std::string>{"StageSelect_1-10", "StageSelect_11-20", "Home"}));
}

TEST_F(ScenePrefetchWorldTest, CodeAddsTheScenesItMayOpenUntilTheNextSceneIsBuilt) {
    ASSERT_TRUE(world_->LoadSceneNow("Home"));
    Content& content = *world_->content();
    // Asked for twice, the stage is listed once, after the scenes Home names. Option is there
    // already from Home, so asking for it neither repeats nor moves it.
    SceneManager::PrefetchScene("stage_1");
    SceneManager::PrefetchScene("stage_1");
    SceneManager::PrefetchScene("Option");
    // An unknown name, two names with a path and an empty one are dropped without disturbing the
    // list, even though both paths end in the name of a real scene.
    for (const char* notAScene : {"NoSuchScene", "../scenes/Home", "", "scenes/Home"})
        SceneManager::PrefetchScene(notAScene);
    EXPECT_EQ(content.PrefetchedScenes(),
              (std::vector<std::string>{"StageSelect", "Option", "stage_1"}));
    // The stage loads from the tree parsed ahead; its own calls' scenes replace the wish.
    ASSERT_TRUE(world_->LoadSceneNow("stage_1"));
    // Neither the stage just opened nor StageSelect, left over from Home, may remain. The rest of
    // the list is left unchecked, so the stage's own calls may change freely.
    const std::vector<std::string> after = content.PrefetchedScenes();
    EXPECT_EQ(std::find(after.begin(), after.end(), "stage_1"), after.end());
    EXPECT_EQ(std::find(after.begin(), after.end(), "StageSelect"), after.end());
}

}  // namespace
}  // namespace pomki::test
