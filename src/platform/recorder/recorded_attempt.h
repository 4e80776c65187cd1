#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/core/event.h"

namespace pomki {

// One finished recording as the recording-stopped event reports it: which recording (the
// number StartRecording gave, counting from 1 in a run) and its movie below "sessions" in the
// temporary-cache folder, or no file when nothing could be written.
struct RecordedAttempt {
    int64_t id = 0;
    std::filesystem::path file;
};

// The recording-stopped event, raised on the main thread at the start of a frame after the
// stop. Shared by the recorder and whatever stands in for it in tests.
Event<const RecordedAttempt&>& RecordingStoppedEvent();

}  // namespace pomki
