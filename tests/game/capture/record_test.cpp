/*
 * Runs a recorder for 90 frames, saves the buffer under a given name, and steps frames until the
 * save ends, checking that progress and path are reported back and that recording has resumed.
 */
#include <gtest/gtest.h>

#include <string>

#include "capture/record.h"
#include "platform/gif/gif_recorder.h"
#include "platform/log/log.h"
#include "recorder/gif_reader.h"
#include "recorder/recorder_fixture.h"

namespace pomki::test {
namespace {

class RecordTest : public RecorderTest {};

TEST_F(RecordTest, TheRecordComponentTracksTheSaveAndRecordsAgain) {
    GameObject* object = world_->CreateObject("GifCamera");
    object->AddComponent<GifRecorder>()->bufferSeconds = 1;
    auto* record = object->AddComponent<Record>();
    Frames(90);
    auto* gif = object->GetComponent<GifRecorder>();
    EXPECT_TRUE(gif->isRecording());  // from the start
    LogCapture log;
    record->FinishRecord("attempt");
    EXPECT_TRUE(record->m_IsSaving);
    for (int i = 0; i < 600 && gif->isSaving(); ++i) Frames(1);
    // The loop can stop as soon as the recorder is done; one more frame lets Record pick that up.
    Frames(1);
    EXPECT_FALSE(record->m_IsSaving);
    EXPECT_FLOAT_EQ(record->m_Progress, 100.0f);
    EXPECT_EQ(record->m_LastFile, (dataDir() / "attempt.gif").string());
    EXPECT_TRUE(log.Contains("save gif " + record->m_LastFile));
    EXPECT_TRUE(gif->isRecording());
    // The one-second buffer holds ten frames, although 90 game frames (1.5 s) ran.
    EXPECT_EQ(ReadGif(record->m_LastFile).frames, 10);
}

}  // namespace
}  // namespace pomki::test
