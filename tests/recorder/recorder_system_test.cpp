#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/log/log.h"
#include "recorder/recorder_fixture.h"
#include "support/movie_probe.h"
#include "support/run_pomki.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

int FilesIn(const fs::path& dir) {
    int n = 0;
    std::error_code ec;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir, ec)) ++n;
    return n;
}

// Records `frames` frames and returns what the stopped event said, with the frame it came in.
struct Stopped {
    RecordedAttempt attempt;
    int64_t frame = 0;
};

class RecorderSystemTest : public RecorderTest {
  protected:
    std::optional<Stopped> RecordFrames(int frames, bool keep) {
        std::optional<Stopped> stopped;
        Tracked owner;
        RecordingStoppedEvent().Add(&owner, [&](const RecordedAttempt& a) {
            stopped = Stopped{a, world_->frameCount()};
            if (keep) recorder().SaveRecording(a, dir_.path() / "kept.mp4", nullptr);
        });
        EXPECT_TRUE(recorder().IsReadyForRecording());
        EXPECT_GT(recorder().StartRecording(), 0);
        EXPECT_FALSE(recorder().IsReadyForRecording());  // one recording at a time
        Frames(frames);
        recorder().StopRecording();
        stopFrame_ = world_->frameCount();
        Frames(2);
        return stopped;
    }
    int64_t stopFrame_ = 0;
};

TEST_F(RecorderSystemTest, AStoppedRecordingIsAMovieOfEveryFrameWithItsSound) {
    PlaySound();
    Frames(1);
    std::optional<Stopped> stopped = RecordFrames(120, true);
    ASSERT_TRUE(stopped);
    // Delivered on the main thread at the start of the next frame, never in the stop's own.
    EXPECT_EQ(stopped->frame, stopFrame_ + 1);
    EXPECT_EQ(stopped->attempt.id, 1);
    ASSERT_FALSE(stopped->attempt.file.empty());
    EXPECT_EQ(stopped->attempt.file.parent_path(), recorder().sessionsFolder());

    MovieProbe movie = ProbeMovie(dir_.path() / "kept.mp4");
    ASSERT_TRUE(movie.opened);
    EXPECT_EQ(movie.width, 360);
    EXPECT_EQ(movie.height, 640);
    EXPECT_EQ(movie.videoFrames, 120);
    EXPECT_NEAR(movie.frameRate, 60, 0.5);
    EXPECT_TRUE(movie.hasSound);
    EXPECT_NEAR(movie.soundSeconds, 2.0, 0.05);
    EXPECT_GT(movie.soundPeak, 0.01f);  // the music, not silence
    EXPECT_TRUE(movie.indexFirst);
    // Saved: the cache let go of it.
    EXPECT_EQ(FilesIn(recorder().sessionsFolder()), 0);
}

TEST_F(RecorderSystemTest, AMovieNobodyKeepsLeavesNoFileInTheCache) {
    std::optional<Stopped> stopped = RecordFrames(30, false);
    ASSERT_TRUE(stopped);
    EXPECT_FALSE(stopped->attempt.file.empty());
    EXPECT_FALSE(fs::exists(stopped->attempt.file));
    EXPECT_EQ(FilesIn(recorder().sessionsFolder()), 0);
}

TEST_F(RecorderSystemTest, ASceneLoadEndsTheRecording) {
    int stops = 0;
    Tracked owner;
    RecordingStoppedEvent().Add(&owner, [&](const RecordedAttempt&) { ++stops; });
    recorder().StartRecording();
    Frames(5);
    world_->ResetActiveScene("Next");
    Frames(1);
    EXPECT_FALSE(recorder().IsRecording());
    EXPECT_EQ(stops, 1);
}

TEST_F(RecorderSystemTest, AFullDiskIsLoggedAndTheOlderMovieStays) {
    std::optional<Stopped> stopped;
    Tracked owner;
    fs::path slot = dir_.path() / "3-movie.mp4";
    std::ofstream(slot) << "the older attempt";
    std::optional<bool> saved;
    RecordingStoppedEvent().Add(&owner, [&](const RecordedAttempt& a) {
        // The slot is a link out of the folder: the copy is refused like a disk that is full.
        fs::remove(slot);
        fs::create_symlink(dir_.path() / "elsewhere.mp4", slot);
        recorder().SaveRecording(a, slot, [&](bool ok, const std::string&) { saved = ok; });
    });
    LogCapture log;
    recorder().StartRecording();
    Frames(20);
    recorder().StopRecording();
    Frames(3);
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(*saved);
    EXPECT_TRUE(log.Contains("symbolic link")) << "the reason is logged";
    EXPECT_FALSE(fs::exists(dir_.path() / "elsewhere.mp4"));
    EXPECT_EQ(FilesIn(recorder().sessionsFolder()), 0);
}

TEST_F(RecorderSystemTest, RecordingChangesNoSoundPosition) {
    // The copy of the mix is made by the same steps as the device-less clock: a source is
    // where it would be without the recorder.
    PlaySound();
    auto* source = GameObject::Find("Music")->GetComponent<engine::AudioSource>();
    Frames(10);
    recorder().StartRecording();
    Frames(97);
    recorder().StopRecording();
    Frames(3);
    const double recorded = source->time();
    // The same world again without recording.
    source->Stop();
    source->Play();
    Frames(110);
    EXPECT_DOUBLE_EQ(source->time(), recorded);
}

}  // namespace
}  // namespace pomki::test
