/*
 * Runs the GIF recorder inside a headless world and checks both its callbacks and the file it
 * leaves. Recording fills a ring of recent frames, Save ends the recording and starts the write,
 * and frames must then keep running until isSaving turns false. The finished file is read back
 * with giflib.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gif/gif_recorder.h"
#include "platform/log/log.h"
#include "recorder/gif_reader.h"
#include "recorder/recorder_fixture.h"
#include "support/run_pomki.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

class GifRecorderTest : public RecorderTest {
  protected:
    GifRecorder* MakeRecorder() {
        GameObject* object = world_->CreateObject("GifCamera");
        auto* gif = object->AddComponent<GifRecorder>();
        gif->bufferSeconds = 3;
        return gif;
    }
    // Frames until the recorder has reported its file (at most ten seconds of them).
    void UntilSaved(const GifRecorder& gif) {
        // The cap of 600 frames ends the wait if saving never finishes, so callers check isSaving
        // afterwards.
        for (int i = 0; i < 600 && gif.isSaving(); ++i) Frames(1);
    }
};

TEST_F(GifRecorderTest, AFewSecondsOfPlayBecomeAGifOfTheLastSecondsThatGiflibReads) {
    GifRecorder* gif = MakeRecorder();
    int preprocessed = 0;
    float lastFraction = 0;
    std::string savedPath;
    gif->OnPreProcessingDone = [&] { ++preprocessed; };
    gif->OnFileSaveProgress = [&](int, float f) {
        EXPECT_GE(f, lastFraction);
        lastFraction = f;
    };
    gif->OnFileSaved = [&](int, const std::string& path) { savedPath = path; };
    gif->Record();
    // 300 frames are played but 30 are kept: ten per second over bufferSeconds = 3.
    Frames(5 * 60);  // five seconds; the ring keeps the last three
    EXPECT_EQ(gif->bufferedFrames(), 30u);
    ASSERT_TRUE(gif->Save("clear_moment"));
    // Preprocessing is reported before Save returns, while the file itself comes later.
    EXPECT_EQ(preprocessed, 1);
    EXPECT_FALSE(gif->isRecording());
    UntilSaved(*gif);
    ASSERT_FALSE(gif->isSaving());
    // The name was given without an extension, and the saved path has .gif added.
    EXPECT_EQ(savedPath, (dataDir() / "clear_moment.gif").string());
    EXPECT_FLOAT_EQ(lastFraction, 1.0f);
    GifInfo info = ReadGif(savedPath);
    ASSERT_TRUE(info.opened);
    EXPECT_EQ(info.width, 180);
    EXPECT_EQ(info.height, 320);
    EXPECT_EQ(info.frames, 30);
}

TEST_F(GifRecorderTest, ANameOutsideTheDataFolderIsRefused) {
    GifRecorder* gif = MakeRecorder();
    gif->Record();
    Frames(30);
    LogCapture log;
    for (const char* name : {"../escape.gif", "sub/clip.gif", "/tmp/clip.gif", "", ".hidden.gif"}) {
        EXPECT_FALSE(gif->Save(name)) << name;
    }
    // One log line for each of the five refused names.
    EXPECT_EQ(log.Count("is not a plain file name"), 5);
    EXPECT_FALSE(fs::exists(dir_.path() / "escape.gif"));
    EXPECT_FALSE(gif->isSaving());
}

}  // namespace
}  // namespace pomki::test
