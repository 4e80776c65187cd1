#include "platform/render/texture.h"

#include <SDL2/SDL_image.h>

#include <string>
#include <utility>

#include "platform/log/log.h"

namespace pomki {

Texture::Texture(SDL_Texture* texture) : texture_(texture) {
    if (texture_) {
        ++changes_;
        SDL_QueryTexture(texture_, nullptr, nullptr, &width_, &height_);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
}

Texture::~Texture() {
    if (texture_) {
        ++changes_;
        SDL_DestroyTexture(texture_);
    }
}

Texture::Texture(Texture&& other) noexcept
    : texture_(std::exchange(other.texture_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        if (texture_) {
            ++changes_;
            SDL_DestroyTexture(texture_);
        }
        texture_ = std::exchange(other.texture_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
    }
    return *this;
}

Texture Texture::Load(SDL_Renderer* renderer, const std::filesystem::path& file) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        Log::Warning("Texture could not be read: " + file.string() + " (" + IMG_GetError() + ")");
        return {};
    }
    Texture texture = FromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

Texture Texture::FromImage(SDL_Renderer* renderer, const Image& image) {
    if (image.empty()) return {};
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
    return Texture(t);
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
    ++changes_;
    const bool ok =
        converted && SDL_UpdateTexture(texture_, nullptr, converted->pixels, converted->pitch) == 0;
    SDL_FreeSurface(converted);
    SDL_FreeSurface(src);
    return ok;
}

}  // namespace pomki
