#pragma once

#include "platform/core/event.h"

namespace pomki {

// The gameplay recorder as the stage controller sees it: ready, start, is
// recording, stop, and an event when a recording has stopped. The recorder
// itself is a platform service; until one is installed the recorder is never
// ready and nothing is recorded.
class RecordingSdk {
  public:
    // The service behind the facade.
    class Recorder {
      public:
        virtual ~Recorder() = default;
        virtual bool IsReadyForRecording() const = 0;
        virtual void StartRecording() = 0;
        virtual bool IsRecording() const = 0;
        virtual void StopRecording() = 0;  // raises recordingStopped when done
    };

    static void Install(Recorder* recorder);  // null uninstalls
    static bool IsReadyForRecording();
    static void StartRecording();
    static bool IsRecording();
    static void StopRecording();
    static Event<>& recordingStopped();
};

}  // namespace pomki
