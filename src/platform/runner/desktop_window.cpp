#include "platform/runner/desktop_window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/graphics/viewport.h"
#include "platform/input/input.h"
#include "platform/log/log.h"

namespace pomki {

DesktopWindow::~DesktopWindow() {
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool DesktopWindow::Open(int screenWidth, int screenHeight, bool fullScreen, int refreshRate) {
    width_ = screenWidth;
    height_ = screenHeight;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("no window: ") + SDL_GetError() + " (use --headless)");
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN;
    window_ = SDL_CreateWindow("Pomki", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenWidth,
                               screenHeight, flags);
    if (!window_) {
        Log::Error(std::string("no window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (fullScreen) {
        // The closest mode the display has; a window keeps the desktop's rate.
        SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, screenWidth, screenHeight, refreshRate,
                             nullptr};
        SDL_DisplayMode mode;
        if (SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(window_), &want, &mode) &&
            SDL_SetWindowDisplayMode(window_, &mode) != 0) {
            Log::Warning(std::string("full-screen mode not set: ") + SDL_GetError());
        }
    }
    return true;
}

Vector2 DesktopWindow::ToScreen(int windowX, int windowY) const {
    // Events come in window points; the picture is drawn at the window's pixels (more of them on
    // a high-density screen) with the game's screen fitted in the middle.
    int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    SDL_GetWindowSizeInPixels(window_, &pixelsW, &pixelsH);
    const float density = pointsW > 0 ? static_cast<float>(pixelsW) / pointsW : 1.0f;
    const Viewport view = Viewport::Fit(pixelsW, pixelsH, width_, height_);
    float x = 0, y = 0;
    view.PixelsToScreen(windowX * density, windowY * density, x, y);
    return {std::clamp(x, 0.0f, static_cast<float>(width_)),
            std::clamp(y, 0.0f, static_cast<float>(height_))};
}

bool DesktopWindow::PollEvents(Input& input) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.PointerDown(ToScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.PointerUp(ToScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                input.PointerMove(ToScreen(e.motion.x, e.motion.y));
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) input.BackKeyDown();
                break;
            default:
                break;
        }
    }
    return open;
}

}  // namespace pomki
