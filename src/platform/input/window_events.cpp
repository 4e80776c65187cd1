/*
 * Applies window changes to the world's WindowState. Focus and minimise events go through Change,
 * each passing the other flag along as it was, while Resized stores the size directly.
 */
#include "platform/input/window_events.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/log/log.h"

namespace pomki {
namespace {

// Logs the moments the game stops and goes on again.
void Change(World& world, bool focused, bool minimised) {
    WindowState& w = world.window();
    // Read before the flags change, so an event that leaves suspended() as it was logs nothing.
    const bool wasSuspended = w.suspended();
    w.focused = focused;
    w.minimised = minimised;
    if (w.suspended() == wasSuspended) return;
    Log::Info(w.suspended() ? "window: the game pauses while the player is away"
                            : "window: the game goes on");
}

}  // namespace

void WindowEvents::FocusLost(World& world) {
    Input& input = world.input();
    if (input.pointerHeld()) input.PointerUp(input.pointerPosition());
    Change(world, false, world.window().minimised);
}

void WindowEvents::FocusGained(World& world) {
    Change(world, true, world.window().minimised);
}

void WindowEvents::Minimised(World& world, bool minimised) {
    Change(world, world.window().focused, minimised);
}

void WindowEvents::Resized(World& world, int width, int height) {
    WindowState& w = world.window();
    // A side is kept at 1 or more: 0 by 600 is stored as 1 by 600.
    w.width = std::max(width, 1);
    w.height = std::max(height, 1);
}

}  // namespace pomki
