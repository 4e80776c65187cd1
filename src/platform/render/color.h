#pragma once

#include <SDL2/SDL_pixels.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pomki {

// An 8-bit RGBA colour, not premultiplied; the format SDL's renderer takes.
struct Rgba8 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr bool operator==(const Rgba8&) const = default;

    // From 0..1 channels, as authored content and engine fields hold them.
    static Rgba8 FromFloats(float r, float g, float b, float a = 1.0f) {
        auto byte = [](float v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        return {byte(r), byte(g), byte(b), byte(a)};
    }

    SDL_Color ToSdl() const { return {r, g, b, a}; }
};

inline Rgba8 Lerp(Rgba8 from, Rgba8 to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto mix = [t](uint8_t p, uint8_t q) {
        return static_cast<uint8_t>(
            std::lround(static_cast<float>(p) + (static_cast<float>(q) - p) * t));
    };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

// The same colour with its alpha multiplied by `factor` (0..1).
inline Rgba8 Faded(Rgba8 c, float factor) {
    c.a =
        static_cast<uint8_t>(std::lround(static_cast<float>(c.a) * std::clamp(factor, 0.0f, 1.0f)));
    return c;
}

}  // namespace pomki
