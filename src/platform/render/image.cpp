#include "platform/render/image.h"

#include <SDL2/SDL_image.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/files/atomic_file.h"
#include "platform/log/log.h"

namespace pomki {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

Image::Image(int w, int h, Rgba8 fill) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = fill.r;
        rgba[i + 1] = fill.g;
        rgba[i + 2] = fill.b;
        rgba[i + 3] = fill.a;
    }
}

Rgba8 Image::At(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba8 c) {
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

std::optional<Image> Image::LoadPng(const std::filesystem::path& file) {
    SurfacePtr loaded(IMG_Load(file.c_str()));
    if (!loaded) {
        Log::Warning("Image could not be read: " + file.string() + " (" + IMG_GetError() + ")");
        return std::nullopt;
    }
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) {
        Log::Warning("Image could not be converted: " + file.string() + " (" + SDL_GetError() +
                     ")");
        return std::nullopt;
    }
    Image image(converted->w, converted->h);
    SDL_LockSurface(converted.get());
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&image.rgba[static_cast<size_t>(y) * image.width * 4],
                    static_cast<const uint8_t*>(converted->pixels) +
                        static_cast<ptrdiff_t>(y) * converted->pitch,
                    static_cast<size_t>(image.width) * 4);
    }
    SDL_UnlockSurface(converted.get());
    return image;
}

bool Image::SavePng(const std::filesystem::path& file) const {
    if (empty()) {
        Log::Error("PNG not written, the image is empty: " + file.string());
        return false;
    }
    // Written beside the old picture and renamed over it once complete: a crash keeps the old one.
    std::string error;
    std::optional<AtomicFile> out = AtomicFile::Create(file, &error);
    if (!out) {
        Log::Error("PNG could not be written: " + error);
        return false;
    }
    // IMG_SavePNG only reads the pixels; the surface borrows them.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), out->temporaryPath().c_str()) != 0) {
        Log::Error("PNG could not be written: " + file.string() + " (" + IMG_GetError() + ")");
        return false;
    }
    if (!out->Commit(&error)) {
        Log::Error("PNG could not be written: " + error);
        return false;
    }
    return true;
}

}  // namespace pomki
