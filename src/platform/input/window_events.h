#pragma once

namespace pomki {

class World;

// What the game does when its window changes. The desktop window calls these from the system's
// events and the runner's input script from its focus-lost, focus-gained and resize lines, so
// both take the same path.
class WindowEvents {
  public:
    // The player went elsewhere: the game pauses (see WindowState::suspended). A finger held
    // down is lifted where it is, so no stroke hangs on while the window cannot hear the release.
    static void FocusLost(World& world);
    static void FocusGained(World& world);
    static void Minimised(World& world, bool minimised);
    // The drawable size in pixels; the game's screen is fitted into it with bars (Viewport).
    static void Resized(World& world, int width, int height);
};

}  // namespace pomki
