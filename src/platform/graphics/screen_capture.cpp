/*
 * Resolves relative picture names against the world's data folder and passes the work to that
 * world's render system.
 */
#include "platform/graphics/screen_capture.h"

#include "platform/core/world.h"
#include "platform/graphics/render_system.h"
#include "platform/log/log.h"

namespace pomki {

std::shared_ptr<const ScreenshotResult> ScreenCapture::CaptureScreenshot(
    const std::filesystem::path& file) {
    World& world = World::Get();
    RenderSystem* render = RenderSystem::Of(&world);
    if (!render) {
        Log::Warning("no screenshot without a renderer: " + file.string());
        return nullptr;
    }
    return render->RequestScreenshot(file.is_absolute() ? file : world.settings().dataDir / file);
}

void ScreenCapture::WritePicture(Image image, const std::filesystem::path& file) {
    World* world = World::current();
    RenderSystem* render = RenderSystem::Of(world);
    // With no current world there is no data folder, so a relative name is left as given.
    const std::filesystem::path path =
        file.is_absolute() || !world ? file : world->settings().dataDir / file;
    if (render) {
        render->WritePicture(std::move(image), path);
    } else {
        // This save runs on the calling thread, so the caller waits for it.
        image.SavePng(path);
    }
}

}  // namespace pomki
