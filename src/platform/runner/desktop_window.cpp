#include "platform/runner/desktop_window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/input.h"
#include "platform/log/log.h"

namespace pomki {

DesktopWindow::~DesktopWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || renderer_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::Open(int screenWidth, int screenHeight) {
    width_ = screenWidth;
    height_ = screenHeight;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("no window: ") + SDL_GetError() + " (use --headless)");
        return false;
    }
    window_ = SDL_CreateWindow("Pomki", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenWidth,
                               screenHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("no window: ") + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(std::string("no renderer: ") + SDL_GetError());
        return false;
    }
    // The game draws in its own pixels; SDL scales them with the aspect kept.
    SDL_RenderSetLogicalSize(renderer_, screenWidth, screenHeight);
    return true;
}

Vector2 DesktopWindow::ToScreen(int windowX, int windowY) const {
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(renderer_, windowX, windowY, &lx, &ly);
    lx = std::clamp(lx, 0.0f, static_cast<float>(width_));
    ly = std::clamp(ly, 0.0f, static_cast<float>(height_));
    return {lx, static_cast<float>(height_) - ly};  // origin at the bottom left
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

void DesktopWindow::Present(Color clear) {
    auto byte = [](float v) {
        return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    SDL_SetRenderDrawColor(renderer_, byte(clear.r), byte(clear.g), byte(clear.b), 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

}  // namespace pomki
