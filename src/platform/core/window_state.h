#pragma once

namespace pomki {

// How the game's window stands: its drawable size in pixels, whether it has the focus and
// whether it is minimised. The desktop window keeps it up to date from the system's events;
// headless, the runner's scripted events (focus-lost, focus-gained, resize W H) set it, so a
// test reaches the same behaviour a player does.
struct WindowState {
    // The drawable size in pixels; 0 until a window or a script gives one: the screen's own size.
    int width = 0;
    int height = 0;
    bool focused = true;
    bool minimised = false;

    // While the player is elsewhere the game holds still: its frames run at time scale 0 (the
    // game's own scale is kept for its return) and the audio output pauses.
    bool suspended() const { return !focused || minimised; }
};

}  // namespace pomki
