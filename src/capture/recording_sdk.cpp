#include "capture/recording_sdk.h"

namespace pomki {
namespace {
RecordingSdk::Recorder* g_recorder = nullptr;
}  // namespace

void RecordingSdk::Install(Recorder* recorder) {
    g_recorder = recorder;
}
bool RecordingSdk::IsReadyForRecording() {
    return g_recorder && g_recorder->IsReadyForRecording();
}
void RecordingSdk::StartRecording() {
    if (g_recorder) g_recorder->StartRecording();
}
bool RecordingSdk::IsRecording() {
    return g_recorder && g_recorder->IsRecording();
}
void RecordingSdk::StopRecording() {
    if (g_recorder) g_recorder->StopRecording();
}
Event<>& RecordingSdk::recordingStopped() {
    static Event<> event;
    return event;
}

}  // namespace pomki
