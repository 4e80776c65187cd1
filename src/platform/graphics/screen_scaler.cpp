/*
 * Scales a 32-bit canvas into a rectangle of a window surface by bilinear blending, redoing only
 * the part a change can reach. Takes() tells whether two surfaces suit it. Scale() then builds tap
 * tables, which give each output column and row its two canvas neighbours and a weight, and keeps
 * them while the sizes stay the same. Canvas rows are blended across into two line buffers, which
 * are then blended down into the window.
 */
#include "platform/graphics/screen_scaler.h"

#include <SDL2/SDL_surface.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace pomki {
namespace {

// Blends two XRGB pixels, `weight` of 256 towards `b`: red and blue in one multiply, green in
// another, each channel's product within its 16 bits.
inline uint32_t BlendCanvasPixels(uint32_t a, uint32_t b, uint32_t weight) {
    // Red and blue lie 16 bits apart and a product is at most 255 * 256, so neither spills into
    // the other. For channels 100 and 200 at weight 64, (100 * 192 + 200 * 64) >> 8 gives 125. The
    // top byte comes out zero.
    const uint32_t keep = 256 - weight;
    const uint32_t rb = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
    const uint32_t g = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
    return rb | g;
}

const uint32_t* CanvasRow(const SDL_Surface& s, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) +
                                             static_cast<ptrdiff_t>(y) * s.pitch);
}

}  // namespace

// Pixels are copied and blended as raw 32-bit words without conversion, so both formats must
// match.
bool ScreenScaler::Takes(const SDL_Surface& canvas, const SDL_Surface& window) {
    return canvas.format->BytesPerPixel == 4 && window.format->BytesPerPixel == 4 &&
           canvas.format->format == window.format->format && canvas.pixels && window.pixels &&
           canvas.w > 0 && canvas.h > 0;
}

// Stretching 2 pixels to 4 gives positions 0, 0.25, 0.75 and 1 after clamping, so the weights are
// 0, 64, 192 and 0.
void ScreenScaler::MakeTaps(int from, int to, std::vector<Tap>& taps) {
    taps.resize(static_cast<size_t>(std::max(0, to)));
    const double ratio = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        // The window pixel's centre, in canvas pixels.
        const double at = std::clamp((i + 0.5) * ratio - 0.5, 0.0, static_cast<double>(from - 1));
        int first = static_cast<int>(std::floor(at));
        auto weight = static_cast<uint32_t>(std::lround((at - first) * 256));
        // A fraction just under 1 rounds to 256, which is the next pixel at weight 0.
        if (weight >= 256) {
            ++first;
            weight = 0;
        }
        taps[static_cast<size_t>(i)] = {first, std::min(first + 1, from - 1), weight};
    }
}

// Nothing here clips to the window, so `into` must lie inside it.
SDL_Rect ScreenScaler::Scale(const SDL_Surface& canvas, SDL_Surface& window, const SDL_Rect& into,
                             const SDL_Rect* changed) {
    if (into.w <= 0 || into.h <= 0) return {0, 0, 0, 0};
    // The tables depend on sizes alone; moving `into` does not rebuild them.
    if (canvasWidth_ != canvas.w || canvasHeight_ != canvas.h || intoWidth_ != into.w ||
        intoHeight_ != into.h) {
        canvasWidth_ = canvas.w;
        canvasHeight_ = canvas.h;
        intoWidth_ = into.w;
        intoHeight_ = into.h;
        MakeTaps(canvas.w, into.w, columns_);
        MakeTaps(canvas.h, into.h, rows_);
    }
    // The window pixels whose two taps either way may reach a changed canvas pixel.
    int x0 = 0, y0 = 0, x1 = into.w, y1 = into.h;
    if (changed) {
        const double sx = static_cast<double>(into.w) / canvas.w;
        const double sy = static_cast<double>(into.h) / canvas.h;
        // One canvas pixel is added on each side because blending reaches a neighbour. At double
        // width, a change at x 10, 5 wide, redraws columns 18 up to 32.
        x0 = std::max(0, static_cast<int>(std::floor((changed->x - 1) * sx)));
        y0 = std::max(0, static_cast<int>(std::floor((changed->y - 1) * sy)));
        x1 = std::min(into.w, static_cast<int>(std::ceil((changed->x + changed->w + 1) * sx)));
        y1 = std::min(into.h, static_cast<int>(std::ceil((changed->y + changed->h + 1) * sy)));
        if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    }
    const auto width = static_cast<size_t>(x1 - x0);
    upper_.resize(width);
    lower_.resize(width);
    auto across = [&](int canvasRow, std::vector<uint32_t>& out) {
        const uint32_t* row = CanvasRow(canvas, canvasRow);
        for (size_t i = 0; i < width; ++i) {
            const Tap& t = columns_[static_cast<size_t>(x0) + i];
            out[i] = t.weight == 0 ? row[t.first]
                                   : BlendCanvasPixels(row[t.first], row[t.second], t.weight);
        }
    };
    // No canvas row is -1, so both buffers start as unfilled; the canvas may have changed since
    // the last call.
    int upperRow = -1, lowerRow = -1;
    for (int y = y0; y < y1; ++y) {
        const Tap& t = rows_[static_cast<size_t>(y)];
        if (upperRow != t.first) {
            // Going down, the old lower row often becomes the upper one, and swapping saves
            // blending it across again.
            if (lowerRow == t.first) {
                std::swap(upper_, lower_);
                std::swap(upperRow, lowerRow);
            } else {
                across(t.first, upper_);
                upperRow = t.first;
            }
        }
        if (t.weight != 0 && lowerRow != t.second) {
            across(t.second, lower_);
            lowerRow = t.second;
        }
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(window.pixels) +
                                                static_cast<ptrdiff_t>(into.y + y) * window.pitch) +
                    into.x + x0;
        if (t.weight == 0) {
            std::copy(upper_.begin(), upper_.end(), out);
        } else {
            for (size_t i = 0; i < width; ++i)
                out[i] = BlendCanvasPixels(upper_[i], lower_[i], t.weight);
        }
    }
    return {into.x + x0, into.y + y0, x1 - x0, y1 - y0};
}

}  // namespace pomki
