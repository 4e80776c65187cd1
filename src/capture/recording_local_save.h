#pragma once

#include <string>

#include "platform/core/routine.h"
#include "platform/recorder/recorded_attempt.h"

namespace pomki {

// Copies a stopped recording's movie out of the temporary cache to a file of the data folder.
// Process-wide: one save at a time (IsBusy refuses a second meanwhile).
//
// The source is always the movie of the recording being saved (the one its stopped event
// named), never whatever movie happens to lie in the cache, and the cache lets go of it once
// copied. The target is written through the atomic writer: it is the older movie or the whole
// new one, never half of it. The synchronous copy blocks the caller; the asynchronous one runs
// on the recorder's worker and ends in OnVideoProcessed on the main thread.
class RecordingLocalSave {
  public:
    static bool IsBusy() { return isBusy_; }
    // The full path of the last successful copy; empty from the start of each save until then.
    static const std::string& SavedPath() { return savedPath_; }

    // Synchronous copy; logs "Video saved: PATH" and returns true on success.
    static bool SaveTo(const std::string& path, const RecordedAttempt& attempt);
    // The copy itself: `path` names the target (without ".mp4" it is a folder that receives
    // "session N.mp4"). With `async` it only starts the copy (IsBusy until OnVideoProcessed).
    static bool SaveToInternal(const std::string& path, bool async, const RecordedAttempt& attempt);
    // Starts the copy away from the main thread and waits frame by frame while IsBusy; logs
    // "Video saved: PATH" when it succeeded.
    static Routine SaveToAsync(std::string path, RecordedAttempt attempt);
    // Completion of an asynchronous copy (main thread).
    static void OnVideoProcessed(bool success);

  private:
    static inline bool isBusy_ = false;
    static inline std::string savedPath_;
    static inline std::string m_savePath;
};

}  // namespace pomki
