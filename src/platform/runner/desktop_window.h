#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/math.h"

struct SDL_Window;
union SDL_Event;

namespace pomki {

class World;

// The desktop window: titled "Pomki", resizable, showing the game's screen with its aspect kept
// and bars around it (the render system draws into it at its pixel size and presents).
//
// - The mouse is the finger; so is a touch screen's first finger, and a second finger while the
//   first is down is ignored, as a phone game with one pointer does.
// - F11 or Alt+Enter toggles full screen (the desktop's own mode).
// - Focus lost or minimised pauses the game, through WindowEvents; so do size changes reach it.
// - The size the player gives the window is kept in the data folder (WindowSizeSetting) and
//   the next run opens at it.
//
// Without a display SDL would fall back to an invisible window (its offscreen driver) and the
// game would run on where no one sees it: that driver, and the dummy one, are refused unless
// SDL_VIDEODRIVER asks for them.
class DesktopWindow {
  public:
    DesktopWindow() = default;
    // Keeps the window's last size for the next run.
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    struct Request {
        int screenWidth = 360;  // the game's screen, the window's size on a first run
        int screenHeight = 640;
        bool fullScreen = false;
        int refreshRate = 0;            // for a full-screen start; 0: any
        std::filesystem::path dataDir;  // where the size is kept; empty: not kept
    };
    // False when no window can be opened, with the sentence to tell the player in `error`.
    bool Open(const Request& request, std::string& error);
    // Feeds pending events to the world's input and window state; returns false once the window
    // is closed.
    bool PollEvents(World& world);
    // One event, as PollEvents hands each over (tests push their own).
    bool Handle(const SDL_Event& event, World& world);

    // Tells the world the window's drawable size (and keeps its size for the next run).
    void NoteSize(World& world);

    SDL_Window* sdlWindow() const { return window_; }
    bool fullScreen() const;
    void ToggleFullScreen();

    // The sentence a player reads when there is no display to open the window on.
    static const char* NoDisplaySentence();
    // SDL's drivers that show nothing on any screen ("offscreen", "dummy").
    static bool IsInvisibleDriver(std::string_view driver);

  private:
    Vector2 ToScreen(float windowX, float windowY) const;

    enum class Pointer { None, Mouse, Finger };

    SDL_Window* window_ = nullptr;
    int width_ = 0;  // the game's screen
    int height_ = 0;
    std::filesystem::path dataDir_;
    int keptWidth_ = 0;  // the last size outside full screen, in window points
    int keptHeight_ = 0;
    Pointer pointer_ = Pointer::None;  // what holds the game's one pointer down
    int64_t finger_ = 0;               // the finger that does, when one does
};

}  // namespace pomki
