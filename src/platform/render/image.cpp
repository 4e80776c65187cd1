/*
 * Moves pictures between PNG files and a tightly packed RGBA byte array. Loading reads the file
 * under a size cap, checks the header, lets SDL_image decode and copies the rows out; saving
 * encodes with libpng in memory and hands the bytes to the atomic writer. The inner steps report
 * failure through a string pointer, which must not be null, and LoadPng and SavePng turn that
 * reason into a log line.
 */
#include "platform/render/image.h"

#include <SDL2/SDL_image.h>
#include <png.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "platform/files/atomic_file.h"
#include "platform/log/log.h"
#include "platform/render/png_header.h"

namespace pomki {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// No picture the game decodes comes near this; a larger file is not read.
constexpr std::uintmax_t kMaxPngFileBytes = 64u << 20;

// The size is asked for first, so the cap applies before any buffer is allocated; exactly 64 MiB
// still passes. A file that shrinks before the read fails it, and an empty file that opens gives
// an empty vector, not a failure.
std::optional<std::vector<uint8_t>> ReadBounded(const std::filesystem::path& file,
                                                std::string* why) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        *why = ec.message();
        return std::nullopt;
    }
    if (size > kMaxPngFileBytes) {
        *why = "the file is " + std::to_string(size) + " bytes, more than a picture the game reads";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        *why = "cannot read the file";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

Image::Image(int w, int h, Rgba8 fill) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = fill.r;
        rgba[i + 1] = fill.g;
        rgba[i + 2] = fill.b;
        rgba[i + 3] = fill.a;
    }
}

// No bounds check: x must lie in 0 to width - 1 and y in 0 to height - 1. In a picture 10 wide,
// (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. Widening y first keeps the product out of int
// arithmetic.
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
    std::string why;
    std::optional<std::vector<uint8_t>> bytes = ReadBounded(file, &why);
    std::optional<Image> image;
    if (bytes) image = DecodePng(*bytes, &why);
    if (!image) Log::Warning("Image could not be read: " + file.string() + " (" + why + ")");
    return image;
}

std::optional<Image> Image::DecodePng(std::span<const uint8_t> bytes, std::string* why) {
    if (!CheckPngHeader(bytes, why)) return std::nullopt;
    // SDL reads straight from `bytes` without copying, so they must stay alive until the close
    // below. The size has to fit an int, which the cap in ReadBounded ensures for files.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr loaded(source ? IMG_LoadPNG_RW(source) : nullptr);
    // IMG_LoadPNG_RW leaves its source open, so it is closed here whether or not decoding worked.
    if (source) SDL_RWclose(source);
    if (!loaded) {
        *why = IMG_GetError();
        return std::nullopt;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on either endianness, which is the layout
    // of `rgba`.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) {
        *why = std::string("cannot convert it: ") + SDL_GetError();
        return std::nullopt;
    }
    Image image(converted->w, converted->h);
    SDL_LockSurface(converted.get());
    // Copied row by row because a surface's pitch may be larger than width * 4, while `rgba` has
    // no padding between rows.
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
    std::string error;
    if (WritePng(file, &error)) return true;
    Log::Error("PNG could not be written: " + error);
    return false;
}

std::optional<std::vector<uint8_t>> Image::EncodePng(std::string* error) const {
    if (empty()) {
        *error = "the image is empty";
        return std::nullopt;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;
    // Written once into a buffer of the largest size the picture can take; asking for the
    // size first would encode it twice.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::vector<uint8_t> bytes(size);
    // `size` goes in as the buffer's capacity and comes back as the bytes written, to which the
    // vector is then cut. The row stride of 0 tells libpng that the rows are packed without gaps.
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
        *error = png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

bool Image::WritePng(const std::filesystem::path& file, std::string* error) const {
    std::string why;
    std::optional<std::vector<uint8_t>> bytes = EncodePng(&why);
    // A failed encode returns before the writer is called, so a file already there is untouched.
    if (!bytes) {
        *error = file.string() + " (" + why + ")";
        return false;
    }
    // Written beside the old picture and renamed over it once complete: a crash keeps the old one.
    return WriteFileAtomically(
        file, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), error);
}

}  // namespace pomki
