/*
 * Registers a static function to run at application load, which passes the screen values from the
 * build settings to Screen::SetResolution.
 */
#include "options/set_resolution.h"

#include "platform/core/registry.h"

#include "core/build_settings.h"
#include "platform/camera/camera.h"
#include "platform/content/load_error.h"
#include "platform/core/runtime_load.h"
#include "platform/log/log.h"

namespace pomki {

POMKI_REGISTER(SetResolution);
POMKI_ON_RUNTIME_LOAD(SetResolution, &SetResolution::OnRuntimeMethodLoad);

void SetResolution::OnRuntimeMethodLoad() {
    // Declared outside the try block so that it still owns the settings while s refers into them.
    std::shared_ptr<const BuildSettings> settings;
    try {
        settings = BuildSettings::Load();
    } catch (const LoadError& e) {
        Log::Error(e.what());
        return;
    }
    const BuildSettings::ScreenRequest& s = settings->screen;
    Screen::SetResolution(s.width, s.height, s.fullScreen, s.refreshRate);
}

}  // namespace pomki
