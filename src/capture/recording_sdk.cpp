/*
 * Forwards each recorder call to whatever Active selects: an installed recorder if there is one,
 * otherwise an adapter over the run's RecorderSystem. The adapter looks the system up on each call
 * and answers with neutral values when there is none. Saving still completes in that case, through
 * the base class's immediate copy.
 */
#include "capture/recording_sdk.h"

#include <utility>

#include "platform/files/atomic_file.h"
#include "platform/recorder/recorder_system.h"

namespace pomki {
namespace {

// Not owned: nothing here deletes it, so an installed recorder must outlive its use or be replaced
// with null first.
RecordingSdk::Recorder* g_installed = nullptr;

// The run's recorder seen through the facade's interface.
class SystemRecorder : public RecordingSdk::Recorder {
  public:
    bool IsReadyForRecording() const override {
        RecorderSystem* r = RecorderSystem::current();
        return r && r->IsReadyForRecording();
    }
    int64_t StartRecording() override {
        RecorderSystem* r = RecorderSystem::current();
        // 0 is the interface's value for no recording started, so callers need no separate test
        // for a missing recorder.
        return r ? r->StartRecording() : 0;
    }
    bool IsRecording() const override {
        RecorderSystem* r = RecorderSystem::current();
        return r && r->IsRecording();
    }
    void StopRecording() override {
        if (RecorderSystem* r = RecorderSystem::current()) r->StopRecording();
    }
    bool IsFinishing() const override {
        RecorderSystem* r = RecorderSystem::current();
        return r && r->finishing();
    }
    void SaveRecording(const RecordedAttempt& attempt, const std::filesystem::path& target,
                       RecordingSdk::SaveDone done) override {
        if (RecorderSystem* r = RecorderSystem::current()) {
            r->SaveRecording(attempt, target, std::move(done));
        } else {
            // The base version still calls done when there is no system, so a caller waiting for
            // the end of its save is released.
            Recorder::SaveRecording(attempt, target, std::move(done));
        }
    }
};

RecordingSdk::Recorder& Active() {
    static SystemRecorder system;
    return g_installed ? *g_installed : system;
}

}  // namespace

void RecordingSdk::Recorder::SaveRecording(const RecordedAttempt& attempt,
                                           const std::filesystem::path& target, SaveDone done) {
    // Preset for an attempt without a file, where the && below skips the copy. If the copy runs
    // and fails, its error output is passed on instead.
    std::string error = "attempt " + std::to_string(attempt.id) + " has no movie to save";
    bool ok = !attempt.file.empty() && CopyFileAtomically(attempt.file, target, &error);
    SaveDone callback = std::move(done);
    // Runs before this function returns, so the caller's state must be ready when it asks for the
    // save.
    if (callback) callback(ok, ok ? std::string() : error);
}

void RecordingSdk::Install(Recorder* recorder) {
    g_installed = recorder;
}
bool RecordingSdk::IsReadyForRecording() {
    return Active().IsReadyForRecording();
}
int64_t RecordingSdk::StartRecording() {
    return Active().StartRecording();
}
bool RecordingSdk::IsRecording() {
    return Active().IsRecording();
}
void RecordingSdk::StopRecording() {
    Active().StopRecording();
}
bool RecordingSdk::IsFinishing() {
    return Active().IsFinishing();
}
void RecordingSdk::SaveRecording(const RecordedAttempt& attempt,
                                 const std::filesystem::path& target, SaveDone done) {
    Active().SaveRecording(attempt, target, std::move(done));
}
// One event whichever recorder is active: installing another does not move the listeners, and that
// recorder has to raise this same event to reach them.
Event<const RecordedAttempt&>& RecordingSdk::recordingStopped() {
    return RecordingStoppedEvent();
}

}  // namespace pomki
