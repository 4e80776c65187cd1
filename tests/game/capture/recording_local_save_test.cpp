/*
 * Exercises saving a recorded attempt out of the cache, against real files in a temporary
 * directory. Each test starts with one movie on disk and an attempt pointing at it, then looks at
 * the returned flag, the target file, the log and the saved path. That path and the busy state are
 * reached through static calls, so they outlive a single save. The last test installs its own
 * recorder to keep a save open while a second one is tried.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "capture/recording_local_save.h"
#include "capture/recording_sdk.h"
#include "platform/log/log.h"
#include "support/run_pomki.h"
#include "support/temp_dir.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

class RecordingLocalSaveTest : public ::testing::Test {
  protected:
    RecordingLocalSaveTest() {
        // The stream below does not create missing folders, so they have to exist before the movie
        // is written.
        fs::create_directories(dir_.path() / "cache" / "sessions");
        attempt_.id = 4;
        attempt_.file = dir_.path() / "cache" / "sessions" / "attempt-4.mp4";
        std::ofstream(attempt_.file) << "the fourth attempt";
    }
    TempDir dir_;
    RecordedAttempt attempt_;
};

TEST_F(RecordingLocalSaveTest, CopiesTheAttemptsOwnMovieAndTheCacheLetsGoOfIt) {
    // Another movie in the cache, listed first: it is never the one copied.
    std::ofstream(dir_.path() / "cache" / "sessions" / "a-stale.mp4") << "someone else";
    LogCapture log;
    const std::string target = (dir_.path() / "5-movie.mp4").string();
    ASSERT_TRUE(RecordingLocalSave::SaveTo(target, attempt_));
    EXPECT_EQ(ReadFile(target), "the fourth attempt");
    EXPECT_EQ(RecordingLocalSave::SavedPath(), target);
    EXPECT_TRUE(log.Contains("Video saved: " + target));
    EXPECT_FALSE(fs::exists(attempt_.file));
}

TEST_F(RecordingLocalSaveTest, AFolderTargetTakesTheFirstFreeSessionName) {
    // The test does not create this folder, so the first save has to work without it.
    fs::path folder = dir_.path() / "movies";
    ASSERT_TRUE(RecordingLocalSave::SaveTo(folder.string(), attempt_));
    EXPECT_EQ(RecordingLocalSave::SavedPath(), (folder / "session 1.mp4").string());
    // A successful save removes the cached movie, so the second save needs a new one. Different
    // text also shows that "session 1.mp4" was not overwritten.
    std::ofstream(attempt_.file) << "the fifth attempt";
    ASSERT_TRUE(RecordingLocalSave::SaveTo(folder.string(), attempt_));
    EXPECT_EQ(RecordingLocalSave::SavedPath(), (folder / "session 2.mp4").string());
    EXPECT_EQ(ReadFile(folder / "session 1.mp4"), "the fourth attempt");
}

TEST_F(RecordingLocalSaveTest, RefusalsAreLoggedAndSaveNothing) {
    struct Case {
        std::string path;
        bool movie;
        const char* line;
    } cases[] = {
        {"", true, "Parameter 'path' is null or empty!"},
        {(dir_.path() / "6-movie.mp4").string(), false,
         "Couldn't find a recorded Vidmark session!"},
    };
    for (const Case& c : cases) {
        RecordedAttempt attempt = attempt_;
        // Only the file is cleared; the attempt keeps its id, so a valid id alone is not enough to
        // save.
        if (!c.movie) attempt.file.clear();
        LogCapture log;
        EXPECT_FALSE(RecordingLocalSave::SaveTo(c.path, attempt)) << c.line;
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        // The path is shared static state: a refusal must not leave the result of an earlier save
        // readable.
        EXPECT_TRUE(RecordingLocalSave::SavedPath().empty());
    }
    EXPECT_FALSE(fs::exists(dir_.path() / "6-movie.mp4"));
}

// Holds a save's completion until the test lets it go.
class HeldRecorder : public RecordingSdk::Recorder {
  public:
    RecordingSdk::SaveDone held;
    bool IsReadyForRecording() const override { return false; }
    int64_t StartRecording() override { return 0; }
    bool IsRecording() const override { return false; }
    void StopRecording() override {}
    void SaveRecording(const RecordedAttempt& a, const fs::path& target,
                       RecordingSdk::SaveDone done) override {
        Recorder::SaveRecording(a, target, [this, done](bool ok, const std::string& e) {
            // The base class does the real copy, and its result is kept in this closure. Whatever
            // arguments the test later passes to held are ignored; the stored ok and e are what
            // reach the caller.
            held = [done, ok, e](bool, const std::string&) { done(ok, e); };
        });
    }
};

TEST_F(RecordingLocalSaveTest, OnlyOneSaveRunsAtATime) {
    HeldRecorder recorder;
    RecordingSdk::Install(&recorder);
    const std::string first = (dir_.path() / "1-movie.mp4").string();
    ASSERT_TRUE(RecordingLocalSave::SaveToInternal(first, true, attempt_));
    EXPECT_TRUE(RecordingLocalSave::IsBusy());
    EXPECT_TRUE(RecordingLocalSave::SavedPath().empty()) << "not saved until it completes";

    LogCapture log;
    // With a movie certain to be in place, the refusal can only come from the save still in
    // progress.
    std::ofstream(attempt_.file) << "another attempt";
    EXPECT_FALSE(RecordingLocalSave::SaveTo((dir_.path() / "2-movie.mp4").string(), attempt_));
    EXPECT_TRUE(log.Contains("Another save operation is in progress"));
    EXPECT_FALSE(fs::exists(dir_.path() / "2-movie.mp4"));

    // Set only once the base save has reported, so this also guards the call below against an
    // empty function.
    ASSERT_TRUE(recorder.held);
    recorder.held(true, "");
    EXPECT_FALSE(RecordingLocalSave::IsBusy());
    EXPECT_EQ(RecordingLocalSave::SavedPath(), first);
    // The recorder lives on this test's stack, so the pointer to it is withdrawn before it is
    // destroyed.
    RecordingSdk::Install(nullptr);
}

}  // namespace
}  // namespace pomki::test
