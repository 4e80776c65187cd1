/*
 * Opens one SDL window and turns its events into pointer, key and window-state calls on a World.
 * Open has to succeed before events are handled, because the position and size code queries the
 * window it made. PollEvents drains SDL's queue through Handle, which remembers whether the mouse
 * or one finger holds the pointer and drops presses from the other. Positions pass through
 * ToScreen on their way to the input, and size changes through NoteSize, which also updates the
 * size the destructor saves.
 */
#include "platform/runner/desktop_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/world.h"
#include "platform/graphics/render_system.h"
#include "platform/graphics/viewport.h"
#include "platform/input/input.h"
#include "platform/input/window_events.h"
#include "platform/log/log.h"
#include "platform/runner/window_size_setting.h"

namespace pomki {
namespace {

// SDL_VIDEODRIVER names the driver (it may list several, comma-separated).
bool Asked(std::string_view driver) {
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    std::string_view list = wanted ? wanted : "";
    while (!list.empty()) {
        const size_t comma = list.find(',');
        // Without a comma the count is npos and substr takes all that is left. For "x11,dummy" the
        // first pass compares "x11" and the second "dummy"; names must match exactly, spaces
        // included.
        if (list.substr(0, comma) == driver) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

// The window shows its last frame again, drawn anew: it was uncovered, shown, brought back
// or its focus moved (a window manager may redraw its frame over it), or the renderer lost
// what it held.
void RepaintWindow(World& world) {
    if (RenderSystem* render = RenderSystem::Of(&world)) render->Repaint();
}

bool IsAltEnter(const SDL_Keysym& key) {
    // KMOD_ALT holds the bits of both Alt keys, so either one will do.
    return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0;
}

}  // namespace

bool DesktopWindow::IsInvisibleDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

const char* DesktopWindow::NoDisplaySentence() {
    return "There is no display to show the game's window on; start Pomki from a desktop "
           "session, or run it with --headless.";
}

DesktopWindow::~DesktopWindow() {
    // Without a window there is nothing to undo: the failure paths of Open that had started the
    // video subsystem have already shut it down.
    if (!window_) return;
    // The kept size is still zero if the window was full screen for the whole run; the size saved
    // by an earlier run then stays as it was.
    if (!dataDir_.empty() && keptWidth_ > 0 && keptHeight_ > 0) {
        WindowSizeSetting{keptWidth_, keptHeight_}.Save(dataDir_);
    }
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::Open(const Request& request, std::string& error) {
    width_ = request.screenWidth;
    height_ = request.screenHeight;
    dataDir_ = request.dataDir;
    // Touches are handled as touches (the first finger is the pointer); SDL's mouse copies of
    // them would press the pointer a second time.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Info(std::string("video: ") + SDL_GetError());
        error = NoDisplaySentence();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && IsInvisibleDriver(driver) && !Asked(driver)) {
        Log::Info(std::string("video: SDL offered only its \"") + driver +
                  "\" driver, which shows nothing; set SDL_VIDEODRIVER=" + driver +
                  " to play in it anyway");
        // The driver is known only after the subsystem has started, so refusing it means stopping
        // the subsystem here. The destructor does that only when a window exists.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = NoDisplaySentence();
        return false;
    }

    int w = width_, h = height_;
    if (!dataDir_.empty()) {
        if (auto kept = WindowSizeSetting::Load(dataDir_)) {
            w = kept->width;
            h = kept->height;
        }
    }
    // A size kept from a larger screen is brought inside this one, its shape kept.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (w > usable.w || h > usable.h)) {
        // The smaller ratio makes both sides fit. A 360x640 window on a 1920x600 area gets
        // min(5.33, 0.9375) = 0.9375 and opens at 337x600. The floor of 1 below keeps a very thin
        // shape from rounding down to a zero side.
        const float fit =
            std::min(static_cast<float>(usable.w) / w, static_cast<float>(usable.h) / h);
        w = std::max(1, static_cast<int>(w * fit));
        h = std::max(1, static_cast<int>(h * fit));
    }

    // With high-density drawing allowed, the window can have more pixels than points, so the two
    // sizes must not be mixed; ToScreen converts between them.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (request.fullScreen) flags |= SDL_WINDOW_FULLSCREEN;
    window_ =
        SDL_CreateWindow("Pomki", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        Log::Info(std::string("video: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = NoDisplaySentence();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, WindowSizeSetting::kMinWidth, WindowSizeSetting::kMinHeight);
    if (request.fullScreen) {
        // The closest mode the display has; a window keeps the desktop's rate.
        SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, width_, height_, request.refreshRate,
                             nullptr};
        SDL_DisplayMode mode;
        // Neither a missing mode nor a refused one fails Open, since the window already exists; a
        // refusal is logged.
        if (SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(window_), &want, &mode) &&
            SDL_SetWindowDisplayMode(window_, &mode) != 0) {
            Log::Warning(std::string("full-screen mode not set: ") + SDL_GetError());
        }
    } else {
        // Recorded at once, so that a window the player never resizes still has a size to save.
        keptWidth_ = w;
        keptHeight_ = h;
    }
    return true;
}

bool DesktopWindow::fullScreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so this one test is
    // true for a full-screen start and for the toggle's desktop mode alike.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void DesktopWindow::ToggleFullScreen() {
    if (!window_) return;
    // The desktop's own mode: no mode switch, so the toggle is quick and the bars stay black.
    if (SDL_SetWindowFullscreen(window_, fullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning(std::string("full screen not toggled: ") + SDL_GetError());
    }
}

Vector2 DesktopWindow::ToScreen(float windowX, float windowY) const {
    // Events come in window points; the picture is drawn at the window's pixels (more of them on
    // a high-density screen) with the game's screen fitted in the middle.
    int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    SDL_GetWindowSizeInPixels(window_, &pixelsW, &pixelsH);
    // A window 360 points and 720 pixels wide has density 2, so an event at x = 90 is at pixel
    // 180. The width's ratio serves both axes, and a zero width falls back to 1 instead of
    // dividing by zero.
    const float density = pointsW > 0 ? static_cast<float>(pixelsW) / pointsW : 1.0f;
    const Viewport view = Viewport::Fit(pixelsW, pixelsH, width_, height_);
    float x = 0, y = 0;
    view.PixelsToScreen(windowX * density, windowY * density, x, y);
    // A press on the bars around the picture is moved to the nearest edge of the game's screen.
    // Both ends are included, so x can equal width_ itself.
    return {std::clamp(x, 0.0f, static_cast<float>(width_)),
            std::clamp(y, 0.0f, static_cast<float>(height_))};
}

void DesktopWindow::NoteSize(World& world) {
    int pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSizeInPixels(window_, &pixelsW, &pixelsH);
    WindowEvents::Resized(world, pixelsW, pixelsH);
    // The world is told the size in pixels, but the kept size is in points, the unit
    // SDL_CreateWindow takes. Full-screen sizes are left out, or the next run would open a window
    // as large as the display.
    if (!fullScreen()) SDL_GetWindowSize(window_, &keptWidth_, &keptHeight_);
}

bool DesktopWindow::PollEvents(World& world) {
    // Handle stands first in the loop's condition, so events queued behind a quit are still
    // handled; one false result then holds until the queue is empty.
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) open = Handle(e, world) && open;
    return open;
}

bool DesktopWindow::Handle(const SDL_Event& e, World& world) {
    Input& input = world.input();
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            // A press counts only while nothing holds the pointer, so a click during a touch
            // cannot start a second press. The touch test drops mouse events that SDL makes from
            // fingers.
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID ||
                pointer_ != Pointer::None)
                break;
            pointer_ = Pointer::Mouse;
            input.PointerDown(
                ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            // Only a release that matches an accepted mouse press is passed on. If the press was
            // ignored, or focus was lost in between, pointer_ is not Mouse and the input hears
            // nothing.
            if (e.button.button != SDL_BUTTON_LEFT || pointer_ != Pointer::Mouse) break;
            pointer_ = Pointer::None;
            input.PointerUp(
                ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Unlike a press, a move needs no button held: hovering is passed on too. Only a
            // finger holding the pointer shuts the mouse out.
            if (e.motion.which == SDL_TOUCH_MOUSEID || pointer_ == Pointer::Finger) break;
            input.PointerMove(
                ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A finger's place is a fraction of the window it touches.
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            // The fraction is scaled to points because that is what ToScreen takes: 0.5 across a
            // window 360 points wide gives 180.
            const Vector2 at =
                ToScreen(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
            if (e.type == SDL_FINGERDOWN) {
                if (pointer_ != Pointer::None) break;  // a second finger, or the mouse is down
                pointer_ = Pointer::Finger;
                // The id is remembered so that moving or lifting another finger does not move or
                // end this press.
                finger_ = e.tfinger.fingerId;
                input.PointerDown(at);
            } else if (pointer_ == Pointer::Finger && e.tfinger.fingerId == finger_) {
                if (e.type == SDL_FINGERUP) {
                    pointer_ = Pointer::None;
                    input.PointerUp(at);
                } else {
                    input.PointerMove(at);
                }
            }
            break;
        }
        case SDL_KEYDOWN:
            // A held key sends repeats; without this, holding F11 would flip full screen back and
            // forth.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE) input.BackKeyDown();
            if (e.key.keysym.sym == SDLK_F11 || IsAltEnter(e.key.keysym)) ToggleFullScreen();
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            RepaintWindow(world);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A press the window will not hear the end of is ended here.
                    pointer_ = Pointer::None;
                    WindowEvents::FocusLost(world);
                    RepaintWindow(world);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    WindowEvents::FocusGained(world);
                    RepaintWindow(world);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    WindowEvents::Minimised(world, true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                // A minimised window can come back maximised, so both events end the minimised
                // state.
                case SDL_WINDOWEVENT_MAXIMIZED:
                    WindowEvents::Minimised(world, false);
                    RepaintWindow(world);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                    RepaintWindow(world);
                    break;
                // SDL sends this for size changes made by the program as well as by the player, so
                // a full-screen toggle that alters the size is covered too.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    NoteSize(world);
                    RepaintWindow(world);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return true;
}

}  // namespace pomki
