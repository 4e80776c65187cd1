/*
 * Tests how the clip and mixer group names written in a scene file become live objects on an audio
 * source. Good names share one decoded clip between sources and across scene loads. Names that
 * cannot be resolved refuse the whole scene with an error that gives file, line and column, and
 * the current scene stays. A file that exists but does not decode is milder: the scene loads, its
 * sources have no clip, and the log gets one line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_test_world.h"
#include "platform/engine_audio/audio_source.h"
#include "platform/log/log.h"

namespace pomki::test {
namespace {

class ClipFieldTest : public AudioWorldTest {
  protected:
    ClipFieldTest() : AudioWorldTest(SoundTestContent()) {}
    // Checks nothing on the way, so the object must be in the loaded scene and carry an audio
    // source. The result is empty when the source has no clip.
    ClipPtr ClipOf(const char* object) {
        return world_->Find(object)->GetComponent<engine::AudioSource>()->clip();
    }
};

TEST_F(ClipFieldTest, AClipNameReadsItsFileOnceForEveryUser) {
    ASSERT_TRUE(world_->LoadSceneNow("Clips"));
    ClipPtr first = ClipOf("First");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "tone");
    EXPECT_DOUBLE_EQ(first->length(), 0.5);
    // Comparing the pointers shows that both sources hold the same clip object, not two equal
    // ones.
    EXPECT_EQ(ClipOf("Second"), first);
    // The local pointer keeps the clip alive through the reload, so a newly decoded clip could not
    // turn up at the same address and pass.
    ASSERT_TRUE(world_->LoadSceneNow("Clips"));
    EXPECT_EQ(ClipOf("First"), first) << "a scene loaded again shares the decoded clip";
    EXPECT_EQ(audio_->LoadClip("tone"), first);
}

struct RefusedCase {
    const char* scene;
    const char* where;  // FILE:LINE:COLUMN
    const char* reason;
};

class RefusedClipField : public ClipFieldTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedClipField, IsALoadErrorAtTheValue) {
    const RefusedCase& c = GetParam();
    // Puts a good scene in play first, so there is something that the failed load must leave
    // standing.
    ASSERT_TRUE(world_->LoadSceneNow("Clips"));
    std::string error;
    EXPECT_FALSE(world_->LoadSceneNow(c.scene, &error));
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(world_->activeScene().name(), "Clips") << "the scene in play stays";
}

// Joined to the clips folder, "../clips/tone" would lead back to the clip that "tone" names, yet
// it is refused: a name may not climb out of the folder.
INSTANTIATE_TEST_SUITE_P(BadNames, RefusedClipField,
                         ::testing::Values(RefusedCase{"MissingClip", "MissingClip.yaml:5:15",
                                                       "no clip \"nothing_here\""},
                                           RefusedCase{"OutsideClip", "OutsideClip.yaml:5:15",
                                                       "no clip \"../clips/tone\""},
                                           RefusedCase{"UnknownGroup", "UnknownGroup.yaml:5:32",
                                                       "no mixer group \"Drums\""}));

TEST(ClipLoading, AFileThatDoesNotDecodeIsOneLogLineAndNoClip) {
    TempDir content;
    std::filesystem::create_directories(content.path() / "clips");
    std::filesystem::create_directories(content.path() / "scenes");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // world reads it.
    std::ofstream(content.path() / "clips" / "hum.ogg") << "not a sound at all";
    std::ofstream(content.path() / "scenes" / "Hum.yaml")
        << "objects:\n"
           "  - name: A\n"
           "    components: [{type: AudioSource, clip: hum}]\n"
           "  - name: B\n"
           "    components: [{type: AudioSource, clip: hum}]\n";
    // Keeps the expected complaint off the console; the capture below still counts it. The console
    // is switched back on once the world is gone.
    Log::SetConsole(false);
    LogCapture log;
    {
        World world(
            WorldSettings{content.path(), content.path() / "data", content.path() / "cache"});
        world.AddSystem(std::make_unique<AudioSystem>(world, true));
        ASSERT_TRUE(world.LoadSceneNow("Hum")) << "a broken clip does not refuse the scene";
        EXPECT_FALSE(world.Find("A")->GetComponent<engine::AudioSource>()->clip());
        EXPECT_FALSE(world.Find("B")->GetComponent<engine::AudioSource>()->clip());
        // Playing with no clip, and a frame after it, must pass without harm.
        world.Find("A")->GetComponent<engine::AudioSource>()->Play();
        world.Frame(1.0 / 60.0);
    }
    Log::SetConsole(true);
    // Two sources name the file, but the failure is reported once.
    EXPECT_EQ(log.Count("hum.ogg"), 1);
}

}  // namespace
}  // namespace pomki::test
