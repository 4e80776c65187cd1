#pragma once

#include <SDL2/SDL_render.h>

#include <filesystem>
#include <memory>

#include "platform/render/color.h"
#include "platform/render/image.h"

namespace pomki {

// Somewhere SDL's renderer draws: a surface in memory, or a window's canvas
// (graphics/window_target.h).
// Everything drawn goes through renderer(); textures are made for it.
class RenderTarget {
  public:
    virtual ~RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // Size in pixels of what the renderer draws into.
    virtual int width() const = 0;
    virtual int height() const = 0;

    void Clear(Rgba8 color);
    // Every pixel drawn so far (queued drawing is finished first).
    Image ReadPixels() const;
    // ReadPixels() written as a PNG: the game's screenshot, taken at the end of a frame.
    bool SavePng(const std::filesystem::path& file) const;
    // Shows the frame; a memory target has nothing to show.
    virtual void Present() {}

  protected:
    RenderTarget() = default;
    SDL_Renderer* renderer_ = nullptr;
};

// An opaque surface of a fixed size drawn by SDL's software renderer. Needs no video subsystem,
// so tests, benchmarks and the headless runner draw exactly what a window would show.
class SoftwareTarget final : public RenderTarget {
  public:
    // Null (with a logged error) when SDL cannot make the surface or the renderer.
    static std::unique_ptr<SoftwareTarget> Create(int width, int height);
    ~SoftwareTarget() override;

    int width() const override { return surface_->w; }
    int height() const override { return surface_->h; }
    SDL_Surface* surface() const { return surface_; }

  private:
    SoftwareTarget() = default;
    SDL_Surface* surface_ = nullptr;
};

}  // namespace pomki
