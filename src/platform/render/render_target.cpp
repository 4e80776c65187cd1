/*
 * Clears, reads back and saves what a target's SDL renderer draws, and builds the in-memory
 * target. SoftwareTarget owns both a surface and the renderer that draws into it, so Create makes
 * the surface first and the destructor takes them down in reverse order.
 */
#include "platform/render/render_target.h"

#include <string>

#include "platform/log/log.h"

namespace pomki {

void RenderTarget::Clear(Rgba8 color) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

Image RenderTarget::ReadPixels() const {
    Image image(width(), height());
    // The null rectangle asks for the whole target. The last argument is the bytes in a row, 4 for
    // each pixel: 100 pixels across make 400.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4) != 0) {
        Log::Error(std::string("Pixels could not be read back: ") + SDL_GetError());
    }
    return image;
}

bool RenderTarget::SavePng(const std::filesystem::path& file) const {
    return ReadPixels().SavePng(file);
}

std::unique_ptr<SoftwareTarget> SoftwareTarget::Create(int width, int height) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<SoftwareTarget> target(new SoftwareTarget());
    // Opaque, like a window's framebuffer: with an alpha channel SDL's blending lets the
    // destination alpha drift below 255, and screenshots would come out faintly transparent.
    target->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!target->surface_) {
        Log::Error(std::string("Software target surface could not be made: ") + SDL_GetError());
        return nullptr;
    }
    target->renderer_ = SDL_CreateSoftwareRenderer(target->surface_);
    if (!target->renderer_) {
        Log::Error(std::string("Software renderer could not be made: ") + SDL_GetError());
        // Returning here destroys the half-built target, whose destructor frees the surface and
        // skips the null renderer.
        return nullptr;
    }
    return target;
}

SoftwareTarget::~SoftwareTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace pomki
