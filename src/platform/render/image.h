#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/color.h"

namespace pomki {

// Pixels in main memory: rows top to bottom, four bytes R, G, B, A per pixel. What a render
// target reads back, what a screenshot saves and what a texture can be made from.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Image() = default;
    Image(int w, int h, Rgba8 fill = {0, 0, 0, 0});

    bool empty() const { return width <= 0 || height <= 0; }
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 c);
    bool operator==(const Image&) const = default;

    // Reads a PNG; on failure logs a warning naming the file and returns nothing.
    // Only PNG is decoded (whatever the name says), and only up to the size
    // limits of png_header.h, checked before decoding.
    static std::optional<Image> LoadPng(const std::filesystem::path& file);
    // The same from bytes in memory; on failure `why` says why.
    static std::optional<Image> DecodePng(std::span<const uint8_t> bytes, std::string* why);
    // Writes a PNG; on failure logs an error and returns false.
    bool SavePng(const std::filesystem::path& file) const;
    // The same without a log line, `error` saying why: for worker threads, which leave the
    // log to the main thread. Through the atomic writer, like every file the game writes.
    bool WritePng(const std::filesystem::path& file, std::string* error) const;
    // The PNG's bytes (libpng, safe on any thread); nothing, `error` set, when it fails.
    std::optional<std::vector<uint8_t>> EncodePng(std::string* error) const;
};

}  // namespace pomki
