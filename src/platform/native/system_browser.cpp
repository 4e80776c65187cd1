/*
 * Admits an address by its scheme, then either logs it or hands it to LaunchDetached, whose result
 * OpenURL returns.
 */
#include "platform/native/system_browser.h"

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/native/native_system.h"
#include "platform/native/process_launch.h"

namespace pomki {

bool SystemBrowser::OpenURL(const std::string& url) {
    if (!url.starts_with("https://")) {
        Log::Warning("not opening \"" + url + "\": only https:// addresses are opened");
        return false;
    }
    NativeSystem* native = NativeSystem::Of(World::current());
    if (!native || native->headless()) {
        Log::Info("headless: would open " + url + " in the browser");
        return true;
    }
    Log::Info("opening " + url + " in the browser");
    return LaunchDetached("xdg-open", url);
}

}  // namespace pomki
