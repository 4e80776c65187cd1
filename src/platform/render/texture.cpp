/*
 * Owns SDL textures and moves them between objects without copying pixels. Images and surfaces are
 * both uploaded through FromSurface, and Update later replaces the pixels in place. For small
 * textures of a software renderer, a second copy of the pixels is kept in memory and attached to
 * the SDL texture as user data, so it can be found from the raw pointer. That copy must be
 * detached and freed before its texture is destroyed. A shared counter records changes so that
 * callers can tell when earlier drawing is out of date.
 */
#include "platform/render/texture.h"

#include <cstdint>
#include <optional>

#include <string>
#include <utility>

#include "platform/log/log.h"

namespace pomki {

// Takes ownership of the pointer. A null one leaves the object empty and the counter unchanged.
Texture::Texture(SDL_Texture* texture) : texture_(texture) {
    if (texture_) {
        ++changes_;
        SDL_QueryTexture(texture_, nullptr, nullptr, &width_, &height_);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
}

Texture::~Texture() {
    // The kept pixels first: letting go of them clears the texture's user data.
    DropTexels();
    if (texture_) {
        ++changes_;
        SDL_DestroyTexture(texture_);
    }
}

// The counter stays put because the SDL texture lives on under the same pointer. Its user data
// points to the surface and not to this object, so it stays right after the move.
Texture::Texture(Texture&& other) noexcept
    : texture_(std::exchange(other.texture_, nullptr)),
      texels_(std::exchange(other.texels_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        // The old pixels go before the old texture, because detaching them needs a live texture.
        DropTexels();
        if (texture_) {
            ++changes_;
            SDL_DestroyTexture(texture_);
        }
        texture_ = std::exchange(other.texture_, nullptr);
        texels_ = std::exchange(other.texels_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
    }
    return *this;
}

const SDL_Surface* Texture::TexelsOf(SDL_Texture* texture) {
    return texture ? static_cast<const SDL_Surface*>(SDL_GetTextureUserData(texture)) : nullptr;
}

void Texture::KeepTexels(SDL_Renderer* renderer, SDL_Surface* surface) {
    DropTexels();
    // The product is taken in 64 bits so that large sizes cannot overflow. The limit is on area,
    // not on each side: 256 by 64 is 16384 texels and is kept, while 129 by 128 is not.
    if (!texture_ || int64_t{width_} * height_ > kMaxTexelsKept) return;
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE) == 0) {
        return;
    }
    Uint32 format = 0;
    // The surface may be in another format than the one SDL chose for the texture, so the copy is
    // converted to match.
    SDL_QueryTexture(texture_, &format, nullptr, nullptr, nullptr);
    texels_ = SDL_ConvertSurfaceFormat(surface, format, 0);
    // Readers get this surface as const and cannot lock it, so one that needs locking is refused,
    // as is one whose size differs from the texture's.
    if (texels_ && (texels_->w != width_ || texels_->h != height_ || SDL_MUSTLOCK(texels_))) {
        SDL_FreeSurface(texels_);
        texels_ = nullptr;
    }
    // After a failed conversion this stores null, and TexelsOf then reports no kept pixels.
    SDL_SetTextureUserData(texture_, texels_);
}

void Texture::DropTexels() {
    if (!texels_) return;
    // Detached before it is freed, so TexelsOf cannot return a dangling surface.
    if (texture_) SDL_SetTextureUserData(texture_, nullptr);
    SDL_FreeSurface(texels_);
    texels_ = nullptr;
}

Texture Texture::Load(SDL_Renderer* renderer, const std::filesystem::path& file) {
    // The same checked decoding as every other picture (PNG only, size limits first).
    std::optional<Image> image = Image::LoadPng(file);  // logs why it failed
    if (!image) return {};
    return FromImage(renderer, *image);
}

Texture Texture::FromImage(SDL_Renderer* renderer, const Image& image) {
    if (image.empty()) return {};
    // The surface borrows the image's pixels without copying them, so the image must outlive it.
    // Freeing the surface leaves those pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    Texture texture = FromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

Texture Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) return {};
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (!t) {
        Log::Warning(std::string("Texture could not be made: ") + SDL_GetError());
        return {};
    }
    // From here the object owns the texture and destroys it on every path.
    Texture texture(t);
    texture.KeepTexels(renderer, surface);
    return texture;
}

bool Texture::Update(const Image& image) {
    if (!texture_ || image.width != width_ || image.height != height_) return false;
    // The texture's own format may differ, so go through a surface conversion.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                          image.width, image.height, 32,
                                                          image.width * 4, SDL_PIXELFORMAT_RGBA32);
    Uint32 format = 0;
    SDL_QueryTexture(texture_, &format, nullptr, nullptr, nullptr);
    SDL_Surface* converted = src ? SDL_ConvertSurfaceFormat(src, format, 0) : nullptr;
    // Counted before the upload and even if it fails, so a cache may redraw needlessly but does
    // not miss a change.
    ++changes_;
    const bool ok =
        converted && SDL_UpdateTexture(texture_, nullptr, converted->pixels, converted->pitch) == 0;
    // The pixels kept in memory follow, or are dropped so that SDL draws the texture.
    if (ok && texels_) {
        // Refreshes a copy that already exists and does not create one for a texture that had
        // none. If the new conversion fails, the user data becomes null along with texels_.
        SDL_FreeSurface(texels_);
        texels_ = SDL_ConvertSurfaceFormat(converted, format, 0);
        SDL_SetTextureUserData(texture_, texels_);
    } else {
        DropTexels();
    }
    SDL_FreeSurface(converted);
    SDL_FreeSurface(src);
    return ok;
}

}  // namespace pomki
