#pragma once

#include <SDL2/SDL_render.h>

#include <cstdint>
#include <filesystem>

#include "platform/render/image.h"

namespace pomki {

// An SDL texture owned by value, made for one renderer. An empty Texture draws nothing, which is
// how a texture that failed to load leaves its object with its authored look.
class Texture {
  public:
    Texture() = default;
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A PNG (or any format SDL_image reads); on failure an empty texture and a logged warning.
    static Texture Load(SDL_Renderer* renderer, const std::filesystem::path& file);
    static Texture FromImage(SDL_Renderer* renderer, const Image& image);
    // Takes a copy of the surface's pixels; the surface stays the caller's.
    static Texture FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

    // Replaces the pixels with an image of the same size (a video frame, a redrawn picture).
    bool Update(const Image& image);

    // Grows whenever any texture is made, goes or has its pixels replaced: while it stands, a
    // texture pointer drawn last frame still shows the same pixels (prefix_cache.h).
    static uint64_t Changes() { return changes_; }

    explicit operator bool() const { return texture_ != nullptr; }
    SDL_Texture* get() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // A small texture of a software renderer keeps its pixels in memory too, in the texture's
    // own format, so that its copies can be drawn in place (software_copies.h); null for any
    // other. SDL_GetTextureUserData of the texture gives the same surface.
    static const SDL_Surface* TexelsOf(SDL_Texture* texture);
    static constexpr int kMaxTexelsKept = 128 * 128;

  private:
    explicit Texture(SDL_Texture* texture);
    // Keeps the copy of the pixels behind TexelsOf, from `surface`, when `renderer` is SDL's
    // software one and the texture small.
    void KeepTexels(SDL_Renderer* renderer, SDL_Surface* surface);
    void DropTexels();
    inline static uint64_t changes_ = 0;  // main thread only, as all drawing
    SDL_Texture* texture_ = nullptr;
    SDL_Surface* texels_ = nullptr;  // see TexelsOf
    int width_ = 0;
    int height_ = 0;
};

}  // namespace pomki
