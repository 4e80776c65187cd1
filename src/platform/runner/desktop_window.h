#pragma once

#include "platform/core/math.h"

struct SDL_Window;

namespace pomki {

class Input;

// The desktop window: titled "Pomki", resizable, showing the game's screen
// scaled with its aspect kept (the render system draws into it at its pixel
// size and presents). It turns mouse and keyboard events into the pointer and
// back key of Input, in game screen pixels.
class DesktopWindow {
  public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // False (with a log line) when no window can be opened. A full-screen
    // window asks the display for the screen's size at `refreshRate` Hz (0: any).
    bool Open(int screenWidth, int screenHeight, bool fullScreen = false, int refreshRate = 0);
    // Feeds pending events to `input`; returns false once the window is closed.
    bool PollEvents(Input& input);

    SDL_Window* sdlWindow() const { return window_; }

  private:
    Vector2 ToScreen(int windowX, int windowY) const;

    SDL_Window* window_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace pomki
