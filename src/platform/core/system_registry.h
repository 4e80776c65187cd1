#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/system.h"

namespace pomki {

class World;
class DesktopWindow;

// What the runner tells the platform systems about this run.
struct PlatformOptions {
    bool headless = true;             // no window, no audio device
    DesktopWindow* window = nullptr;  // the desktop window, when there is one
    bool record = false;              // the gameplay recorder records the attempts
};

// Platform modules register a factory for their system once (from a static
// initialiser, see POMKI_REGISTER_SYSTEM); the runner makes one of each, in
// ascending `order`, for the world it runs. Tests add the systems they need
// themselves.
using SystemFactory = std::function<std::unique_ptr<System>(World&, const PlatformOptions&)>;

struct SystemRegistry {
    static void Add(const char* name, int order, SystemFactory factory);
    // Makes every registered system and hands it to the world, which owns it.
    static void CreateAll(World& world, const PlatformOptions& options);
};

}  // namespace pomki

#define POMKI_REGISTER_SYSTEM(Name, Order, Factory)          \
    [[maybe_unused]] static const bool pomki_system_##Name = \
        (::pomki::SystemRegistry::Add(#Name, Order, Factory), true)
