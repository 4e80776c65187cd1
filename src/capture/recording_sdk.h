#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/event.h"
#include "platform/recorder/recorded_attempt.h"

namespace pomki {

// The gameplay recorder as the stage controller sees it: ready, start, is recording, stop, and
// an event when a recording has stopped, which names the recording and its movie. Behind it is
// the run's RecorderSystem (absent when the run records nothing: never ready), or a recorder a
// test installs.
class RecordingSdk {
  public:
    using SaveDone = std::function<void(bool ok, const std::string& error)>;

    // What stands behind the facade.
    class Recorder {
      public:
        virtual ~Recorder() = default;
        virtual bool IsReadyForRecording() const = 0;
        virtual int64_t StartRecording() = 0;  // the recording's id, 0 when none started
        virtual bool IsRecording() const = 0;
        virtual void StopRecording() = 0;  // raises recordingStopped when done
        // A stopped recording's movie is still being finished or saved.
        virtual bool IsFinishing() const { return false; }
        // The stopped recording's movie copied to `target` away from the main thread; `done`
        // on the main thread in a later frame. By default a copy made at once.
        virtual void SaveRecording(const RecordedAttempt& attempt,
                                   const std::filesystem::path& target, SaveDone done);
    };

    static void Install(Recorder* recorder);  // null: back to the run's recorder
    static bool IsReadyForRecording();
    static int64_t StartRecording();
    static bool IsRecording();
    static void StopRecording();
    static bool IsFinishing();
    static void SaveRecording(const RecordedAttempt& attempt, const std::filesystem::path& target,
                              SaveDone done);
    static Event<const RecordedAttempt&>& recordingStopped();
};

}  // namespace pomki
