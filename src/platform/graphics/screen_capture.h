#pragma once

#include <filesystem>

namespace pomki {

// Screenshots as game code asks for them: the screen saved as a PNG at the end of the frame in
// which it is asked for (after every camera and canvas has drawn).
class ScreenCapture {
  public:
    // A plain or relative name lands in the persistent-data folder. Logged and ignored when
    // the world draws nothing.
    static void CaptureScreenshot(const std::filesystem::path& file);
};

}  // namespace pomki
