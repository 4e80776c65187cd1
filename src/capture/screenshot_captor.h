#pragma once

#include <functional>
#include <string>

#include "platform/core/routine.h"

namespace pomki {

// The stage screenshot as a timed routine of its caller: the screen taken at the end of the
// frame and saved as a PNG in the data folder (encoded and written in the background, so the
// frame does not wait), a thumbnail kept beside it for stage select, then the callback, or
// after kWaitLimit seconds without a picture a warning and the callback anyway.
//
// The old picture stays until the new one is complete (written under a temporary name and
// renamed), so the wait is for this request's picture, not for any file of that name. The
// limit counts unscaled seconds: at time scale 0 the wait still ends.
class ScreenshotCaptor {
  public:
    static constexpr float kWaitLimit = 2.0f;
    static Routine Capture(std::string imageName, std::function<void()> callback);
};

}  // namespace pomki
