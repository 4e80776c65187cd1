#pragma once

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_surface.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/render/draw_list.h"
#include "platform/render/render_target.h"
#include "support/temp_dir.h"

namespace pomki::test {

// A fixed sequence of numbers (splitmix64), so every run draws the same cases.
struct SeededRandom {
    uint64_t state;
    uint64_t Next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    int Int(int lo, int hi) { return lo + static_cast<int>(Next() % uint64_t(hi - lo + 1)); }
    uint8_t Byte() { return static_cast<uint8_t>(Next()); }
};

// Fills the first `side` × `side` pixels of each surface with the same seeded noise, so that
// blending is tried against every kind of background.
inline void FillWithNoise(std::initializer_list<SDL_Surface*> surfaces, int side, uint64_t seed) {
    for (SDL_Surface* s : surfaces) {
        SeededRandom n{seed};
        for (int y = 0; y < side; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < side; ++x) row[x] = static_cast<uint32_t>(n.Next()) & 0xffffffu;
        }
    }
}

// How many of the first `side` × `side` pixels differ in colour, and the first of them.
struct RgbDifference {
    int count = 0;
    std::string first;
};
inline RgbDifference CompareRgb(const Image& want, const Image& got, int side) {
    RgbDifference out;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Rgba8 a = want.At(x, y), b = got.At(x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            if (out.count++ == 0) {
                out.first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): SDL " +
                            std::to_string(a.r) + "," + std::to_string(a.g) + "," +
                            std::to_string(a.b) + ", ours " + std::to_string(b.r) + "," +
                            std::to_string(b.g) + "," + std::to_string(b.b);
            }
        }
    }
    return out;
}

// Draws into a fresh software target cleared to `background` and returns its pixels.
inline Image Render(int width, int height, Rgba8 background,
                    const std::function<void(DrawList&, RenderTarget&)>& draw) {
    auto target = SoftwareTarget::Create(width, height);
    EXPECT_NE(target, nullptr);
    if (!target) return {};
    target->Clear(background);
    DrawList list;
    draw(list, *target);
    list.Flush(*target);
    return target->ReadPixels();
}

inline Image Render(int width, int height, Rgba8 background,
                    const std::function<void(DrawList&)>& draw) {
    return Render(width, height, background, [&](DrawList& list, RenderTarget&) { draw(list); });
}

// How far `c` lies from `bg` toward `fg`, 0..1, read on the channel where the two differ most.
inline float Coverage(Rgba8 c, Rgba8 bg, Rgba8 fg) {
    const int dr = fg.r - bg.r, dg = fg.g - bg.g, db = fg.b - bg.b;
    if (std::abs(dr) >= std::abs(dg) && std::abs(dr) >= std::abs(db)) {
        return static_cast<float>(c.r - bg.r) / static_cast<float>(dr);
    }
    if (std::abs(dg) >= std::abs(db))
        return static_cast<float>(c.g - bg.g) / static_cast<float>(dg);
    return static_cast<float>(c.b - bg.b) / static_cast<float>(db);
}

// Sum of Coverage over the image: the drawn area in pixels.
inline double CoveredArea(const Image& image, Rgba8 bg, Rgba8 fg) {
    double sum = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) sum += Coverage(image.At(x, y), bg, fg);
    }
    return sum;
}

// Bounding box of every pixel that differs from `bg` inside `region`; w = 0 when none does.
inline SDL_Rect InkBounds(const Image& image, Rgba8 bg, SDL_Rect region = {0, 0, 0, 0}) {
    if (region.w == 0) region = {0, 0, image.width, image.height};
    int x0 = region.x + region.w, y0 = region.y + region.h, x1 = -1, y1 = -1;
    for (int y = region.y; y < region.y + region.h; ++y) {
        for (int x = region.x; x < region.x + region.w; ++x) {
            if (image.At(x, y) != bg) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

inline int CountPixels(const Image& image, const std::function<bool(Rgba8)>& match) {
    int n = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) n += match(image.At(x, y)) ? 1 : 0;
    }
    return n;
}

constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kYellow{255, 255, 0, 255};

}  // namespace pomki::test

namespace pomki {
inline void PrintTo(const Rgba8& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace pomki
