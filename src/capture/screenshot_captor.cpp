/*
 * Requests a screenshot into the data folder, waits frame by frame until it is saved or the time
 * limit is reached, then passes the image on for the stage thumbnail and calls back.
 */
#include "capture/screenshot_captor.h"

#include <filesystem>
#include <memory>

#include "capture/stage_thumbnail.h"
#include "platform/core/time.h"
#include "platform/graphics/render_system.h"
#include "platform/graphics/screen_capture.h"
#include "platform/log/log.h"

namespace pomki {

Routine ScreenshotCaptor::Capture(std::string imageName, std::function<void()> callback) {
    const std::filesystem::path path =
        std::filesystem::path(Application::persistentDataPath()) / imageName;
    std::shared_ptr<const ScreenshotResult> shot = ScreenCapture::CaptureScreenshot(path);
    float waited = 0;
    while (waited < kWaitLimit) {
        // Leaves with waited below the limit, which is how the test after the loop recognizes
        // success. A capture that is done but not saved waits out the limit.
        if (shot && shot->done && shot->saved) break;
        waited += Time::unscaledDeltaTime();
        co_await NextFrame();
    }
    if (waited >= kWaitLimit) {
        Log::Warning("待機時間が上限に達しました！正常にスクリーンショットが保存できていません！");
    } else {
        StageThumbnail::WriteLater(path, shot->image);
    }
    // Called after a timeout too, so it signals the end of the attempt, not a saved image.
    if (callback) callback();
}

}  // namespace pomki
