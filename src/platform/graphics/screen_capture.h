#pragma once

#include <filesystem>
#include <memory>

#include "platform/render/image.h"

namespace pomki {

struct ScreenshotResult;

// Screenshots as game code asks for them: the screen saved as a PNG at the end of the frame in
// which it is asked for (after every camera and canvas has drawn).
class ScreenCapture {
  public:
    // A plain or relative name lands in the persistent-data folder. The file is replaced only
    // once the new picture is complete. The result says when it is written; null (logged) when
    // the world draws nothing.
    static std::shared_ptr<const ScreenshotResult> CaptureScreenshot(
        const std::filesystem::path& file);
    // Writes `image` as a PNG at `file` (a path as above) in the background, on the renderer's
    // picture writer; at once, without one. The file is replaced only once complete.
    static void WritePicture(Image image, const std::filesystem::path& file);
};

}  // namespace pomki
