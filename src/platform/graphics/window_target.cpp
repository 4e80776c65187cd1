/*
 * Shows the game's canvas in a window, with a GPU texture or a software surface behind it. Create
 * settles the kind once, and the renderer, canvas size and presenting path all follow from it.
 * Between presents the renderer's target is the canvas, so drawing code need not know which kind
 * it has. On the GPU path Fit follows a resize by making a new canvas; on the software path the
 * canvas keeps its size and PresentSoftware adapts the scaling.
 */
#include "platform/graphics/window_target.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/graphics/screen_scaler.h"
#include "platform/log/log.h"

namespace pomki {
namespace {

// OpenGL's own name for what draws (GL_RENDERER), when SDL's renderer is an OpenGL one and its
// context is current; empty otherwise.
std::string OpenGlRendererName() {
    // glGetString has a meaningful answer only while a context is current.
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    const unsigned char* name = getString(kGlRenderer);
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

bool WindowTarget::IsSoftwareRasteriser(const char* name) {
    if (!name) return false;
    std::string lower = name;
    // tolower is undefined for negative values other than EOF, hence the cast through unsigned
    // char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Mesa's CPU drivers (and its "Software Rasterizer"), Google's SwiftShader, SDL's own.
    for (const char* cpu :
         {"llvmpipe", "softpipe", "swrast", "software", "swiftshader", "lavapipe"}) {
        if (lower.find(cpu) != std::string::npos) return true;
    }
    return false;
}

std::unique_ptr<WindowTarget> WindowTarget::Create(SDL_Window* window, int screenWidth,
                                                   int screenHeight, std::optional<Kind> kind) {
    std::unique_ptr<WindowTarget> target(new WindowTarget());
    target->window_ = window;
    target->screenWidth_ = screenWidth;
    target->screenHeight_ = screenHeight;
    bool made = false;
    // An explicit kind is tried alone, with no fallback to the other. MakeGpu(true) also accepts a
    // renderer that rasterises on the CPU, which the automatic choice turns down in favour of
    // MakeSoftware.
    if (kind == Kind::Software) {
        made = target->MakeSoftware();
    } else if (kind == Kind::Gpu) {
        made = target->MakeGpu(true);
    } else {
        made = target->MakeGpu(false) || target->MakeSoftware();
    }
    if (!made) {
        Log::Error(std::string("Window renderer could not be made: ") + SDL_GetError());
        return nullptr;
    }
    return target;
}

WindowTarget::~WindowTarget() {
    // The texture goes before its renderer, because SDL_DestroyRenderer frees the renderer's
    // textures and would leave this handle stale.
    if (texture_) SDL_DestroyTexture(texture_);
    // A Software target's renderer is its canvas's, which goes with it.
    if (kind_ == Kind::Gpu && renderer_) SDL_DestroyRenderer(renderer_);
}

bool WindowTarget::MakeGpu(bool evenOnTheCpu) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) return false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const std::string gl = OpenGlRendererName();
    // An accelerated OpenGL renderer can still run on a CPU driver, so SDL's flag is not enough:
    // both SDL's name and OpenGL's are checked as well.
    const bool onTheCpu = (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
                          IsSoftwareRasteriser(info.name) || IsSoftwareRasteriser(gl.c_str());
    const std::string what =
        std::string("SDL's ") + info.name + " renderer" + (gl.empty() ? "" : " on " + gl);
    if (onTheCpu && !evenOnTheCpu) {
        Log::Info("video: " + what + " draws on the CPU; drawing the screen in software instead");
        // The renderer must be gone before MakeSoftware asks for the window's surface, as SDL does
        // not allow both on one window.
        SDL_DestroyRenderer(renderer);
        return false;
    }
    // Set before MakeCanvasTexture, which creates the texture through renderer_.
    renderer_ = renderer;
    kind_ = Kind::Gpu;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    if (!MakeCanvasTexture(w, h)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return false;
    }
    Log::Info("video: drawing with " + what + " at the window's size");
    return true;
}

bool WindowTarget::MakeCanvasTexture(int width, int height) {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_SetRenderTarget(renderer_, nullptr);
    // A window can report a size of 0, which SDL refuses for a texture, so each side is at least
    // 1.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 std::max(1, width), std::max(1, height));
    if (!texture_ || SDL_SetRenderTarget(renderer_, texture_) != 0) {
        Log::Error(std::string("The window's canvas could not be made: ") + SDL_GetError());
        return false;
    }
    // Present then copies the canvas pixels as they are, instead of blending them by alpha over
    // the window.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    shown_ = Viewport::Fit(width_, height_, width_, height_);
    return true;
}

bool WindowTarget::MakeSoftware() {
    // The window's surface is written straight to the display; otherwise SDL may put a hidden
    // GPU renderer behind it, which is what drawing in software is meant to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    canvas_ = SoftwareTarget::Create(screenWidth_, screenHeight_);
    if (!canvas_) return false;
    // Only tests that the window can give a surface. surface_ stays null, so the first
    // PresentSoftware takes the surface as new and shows it whole.
    if (!SDL_GetWindowSurface(window_)) {
        canvas_.reset();
        return false;
    }
    renderer_ = canvas_->renderer();
    kind_ = Kind::Software;
    width_ = screenWidth_;
    height_ = screenHeight_;
    Log::Info("video: drawing the " + std::to_string(width_) + " x " + std::to_string(height_) +
              " screen in software and scaling it to the window");
    return true;
}

bool WindowTarget::Fit() {
    // A software canvas keeps the screen's size whatever the window does.
    if (kind_ != Kind::Gpu) return false;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    // Compares clamped sizes, as MakeCanvasTexture stores them; otherwise a window of size 0 would
    // get a new canvas at every call.
    if (std::max(1, w) == width_ && std::max(1, h) == height_) return false;
    // A failed texture leaves the old size: drawing goes on into it.
    MakeCanvasTexture(w, h);
    return true;
}

void WindowTarget::Present() {
    Present(nullptr);
}

void WindowTarget::Present(const SDL_Rect* changed) {
    if (kind_ == Kind::Gpu) {
        // `changed` is not used here: SDL does not promise that the back buffer survives a
        // present, so the whole canvas is copied each time.
        PresentGpu();
    } else {
        PresentSoftware(changed);
    }
    ++presents_;
}

void WindowTarget::PresentGpu() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    // Makes the canvas the target again, so the next frame's drawing lands there and not in the
    // window.
    SDL_SetRenderTarget(renderer_, texture_);
}

void WindowTarget::PresentSoftware(const SDL_Rect* changed) {
    // After a resize the window has a new surface, which this call makes: it is shown whole.
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (!window) return;
    // The size is compared as well as the pointer, since a new surface may be allocated at the old
    // one's address.
    if (window != surface_ || window->w != surfaceWidth_ || window->h != surfaceHeight_) {
        surface_ = window;
        surfaceWidth_ = window->w;
        surfaceHeight_ = window->h;
        changed = nullptr;
    }
    // SDL queues drawing commands; without the flush the canvas's pixels could be read before the
    // last of them are carried out.
    SDL_RenderFlush(renderer_);
    SDL_Surface* canvas = canvas_->surface();
    shown_ = Viewport::Fit(window->w, window->h, width_, height_);
    SDL_Rect to = shown_.rect();
    const bool locked = SDL_MUSTLOCK(window) && SDL_LockSurface(window) == 0;
    // A 360 x 640 canvas in a 1200 x 1920 window scales by 3 to 1080 x 1920 at x = 60, leaving
    // bars 60 wide left and right; the top and bottom ones have no height and are skipped. A
    // partial present leaves the bars already shown.
    if (!changed && !shown_.Covers(window->w, window->h)) {
        const Uint32 black = SDL_MapRGB(window->format, 0, 0, 0);
        const std::array<SDL_Rect, 4> bars = {
            SDL_Rect{0, 0, window->w, to.y},
            SDL_Rect{0, to.y + to.h, window->w, window->h - to.y - to.h},
            SDL_Rect{0, to.y, to.x, to.h},
            SDL_Rect{to.x + to.w, to.y, window->w - to.x - to.w, to.h}};
        for (const SDL_Rect& bar : bars) {
            if (bar.w > 0 && bar.h > 0) SDL_FillRect(window, &bar, black);
        }
    }
    // Starts as the whole window. Only the scaler can narrow it to the part it wrote; the SDL blit
    // redraws the entire canvas, so there everything is updated.
    SDL_Rect written = {0, 0, window->w, window->h};
    if (ScreenScaler::Takes(*canvas, *window)) {
        const SDL_Rect part = scaler_.Scale(*canvas, *window, to, changed);
        if (changed) written = part;
    } else {
        SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(canvas, nullptr, window, &to);
    }
    if (locked) SDL_UnlockSurface(window);
    if (written.w > 0 && written.h > 0) SDL_UpdateWindowSurfaceRects(window_, &written, 1);
}

}  // namespace pomki
