#include "platform/render/software_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/render/software_rects.h"

namespace pomki {

namespace {

// A corner as SDL's software renderer holds it: truncated to a whole pixel, then doubled, so a
// pixel's centre (x + 0.5) is a whole number too.
struct RasterPoint {
    int64_t x, y;
};

RasterPoint RasterPointOf(const SDL_Vertex& v) {
    return {static_cast<int64_t>(static_cast<int>(v.position.x)) * 2,
            static_cast<int64_t>(static_cast<int>(v.position.y)) * 2};
}

int64_t RasterCross(RasterPoint a, RasterPoint b, int64_t cx, int64_t cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// The top-left rule: pixels whose centre lies on an edge belong to the triangle only when the
// edge is a top or a left one.
bool RasterTopLeft(RasterPoint a, RasterPoint b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// floor(n / d) for d > 0. Nearly every quotient here fits 32 bits, whose division is several
// times cheaper than a 64-bit one.
inline int64_t RasterFloorDiv(int64_t n, int64_t d) {
    if (n >= INT32_MIN && n <= INT32_MAX && d <= INT32_MAX) {
        const auto n32 = static_cast<int32_t>(n), d32 = static_cast<int32_t>(d);
        const int32_t q = n32 / d32;
        return (n32 % d32 != 0 && n32 < 0) ? q - 1 : q;
    }
    const int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

uint32_t RasterPack(uint32_t r, uint32_t g, uint32_t b) {
    return r << 16 | g << 8 | b;
}

// One channel of SDL's per-pixel alpha blit (what a blended triangle's scratch surface goes
// through): each term rounded down on its own.
inline uint32_t RasterBlitChannel(uint32_t s, uint32_t d, uint32_t a) {
    return ((s * a) >> 8) + ((d * (255 - a)) >> 8);
}

inline void RasterBlendPixel(uint32_t& pixel, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) return;
    if (a == 255) {
        pixel = (pixel & 0xff000000u) | RasterPack(r, g, b);
        return;
    }
    const uint32_t d = pixel;
    pixel = (d & 0xff000000u) | RasterPack(RasterBlitChannel(r, (d >> 16) & 0xff, a),
                                           RasterBlitChannel(g, (d >> 8) & 0xff, a),
                                           RasterBlitChannel(b, d & 0xff, a));
}

// A colour channel across a span: floor(N / area) where N grows by a fixed step each pixel,
// kept as quotient and remainder so no pixel divides.
struct RasterRamp {
    int64_t q, r, dq, dr, area;

    uint32_t value() const { return static_cast<uint32_t>(q); }
    // `n` >= 0 (a pixel inside); `inverse` is 1 / area. The reciprocal's estimate is corrected to
    // the exact quotient: a division for every row of a one-pixel rim cost more than its pixel.
    void Start(int64_t n, double inverse) {
        q = static_cast<int64_t>(static_cast<double>(n) * inverse);
        r = n - q * area;
        while (r < 0) {
            --q;
            r += area;
        }
        while (r >= area) {
            ++q;
            r -= area;
        }
    }
    void Next() {
        q += dq;
        r += dr;
        if (r >= area) {
            ++q;
            r -= area;
        }
    }
};

// One edge's limit on a row's span, floor(m / den) where m moves by a fixed amount each row:
// stepped down the triangle without dividing.
struct RasterEdgeLimit {
    int64_t k, rem, dk, drem, den;

    void Start(int64_t m, int64_t d, int64_t rowStep) {
        den = d;
        k = RasterFloorDiv(m, d);
        rem = m - k * d;
        dk = RasterFloorDiv(rowStep, d);
        drem = rowStep - dk * d;
    }
    void Next() {
        k += dk;
        rem += drem;
        if (rem >= den) {
            ++k;
            rem -= den;
        }
    }
};

struct RasterCanvas {
    uint8_t* pixels;
    int pitch;
    SDL_Rect clip;

    uint32_t* Row(int y) const {
        return reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * pitch);
    }
};

bool RasterIntersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE;
}

// Corners the draw list lets through lie within its guard band around the target; anything
// else (not a number, or absurdly far) is left undrawn rather than cast to an integer it does
// not fit.
bool RasterCornersFit(const SDL_Vertex& v0, const SDL_Vertex& v1, const SDL_Vertex& v2) {
    constexpr float kFar = 1 << 24;
    for (const SDL_Vertex* v : {&v0, &v1, &v2}) {
        if (!(std::fabs(v->position.x) < kFar && std::fabs(v->position.y) < kFar)) return false;
    }
    return true;
}

void RasterFillTriangle(const RasterCanvas& canvas, const SDL_Vertex& v0, const SDL_Vertex& v1,
                        const SDL_Vertex& v2, bool blend) {
    if (!RasterCornersFit(v0, v1, v2)) return;
    const RasterPoint d0 = RasterPointOf(v0), d1 = RasterPointOf(v1), d2 = RasterPointOf(v2);
    int64_t area = RasterCross(d0, d1, d2.x, d2.y);
    if (area == 0) return;

    const int64_t minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int64_t minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    // The bounding box in whole pixels, its far edge left out (no centre lies on it).
    const SDL_Rect box{static_cast<int>(minX / 2), static_cast<int>(minY / 2),
                       static_cast<int>((maxX - minX) / 2), static_cast<int>((maxY - minY) / 2)};
    SDL_Rect rect;
    if (!RasterIntersect(box, canvas.clip, rect)) return;

    const bool clockwise = area > 0;
    area = clockwise ? area : -area;
    const int64_t sign = clockwise ? 1 : -1;
    // Edge functions at the first pixel centre, and their steps along a row and down a column.
    const int64_t px = int64_t{rect.x} * 2 + 1, py = int64_t{rect.y} * 2 + 1;
    int64_t rowW[3] = {sign * RasterCross(d1, d2, px, py), sign * RasterCross(d2, d0, px, py),
                       sign * RasterCross(d0, d1, px, py)};
    const int64_t stepX[3] = {sign * (d1.y - d2.y) * 2, sign * (d2.y - d0.y) * 2,
                              sign * (d0.y - d1.y) * 2};
    const int64_t stepY[3] = {sign * (d2.x - d1.x) * 2, sign * (d0.x - d2.x) * 2,
                              sign * (d1.x - d0.x) * 2};
    const int64_t bias[3] = {RasterTopLeft(d1, d2, clockwise) ? 0 : -1,
                             RasterTopLeft(d2, d0, clockwise) ? 0 : -1,
                             RasterTopLeft(d0, d1, clockwise) ? 0 : -1};

    // Each edge bounds a row's span from the left (its function grows along the row), from the
    // right (it shrinks), or leaves the row whole or empty (it stays).
    RasterEdgeLimit lower[3], upper[3];
    int lowers = 0, uppers = 0;
    int64_t flatW[3];
    int64_t flatStep[3];
    int flats = 0;
    for (int e = 0; e < 3; ++e) {
        const int64_t v = rowW[e] + bias[e];
        if (stepX[e] > 0) {
            // The first pixel with v + k * step >= 0.
            lower[lowers++].Start(-v + stepX[e] - 1, stepX[e], -stepY[e]);
        } else if (stepX[e] < 0) {
            // The last one.
            upper[uppers++].Start(v, -stepX[e], stepY[e]);
        } else {
            flatW[flats] = v;
            flatStep[flats++] = stepY[e];
        }
    }

    const SDL_Color c[3] = {v0.color, v1.color, v2.color};
    const bool uniform = std::memcmp(&c[0], &c[1], sizeof(SDL_Color)) == 0 &&
                         std::memcmp(&c[1], &c[2], sizeof(SDL_Color)) == 0;
    // A shape's rim: one colour fading out, only its alpha interpolated.
    const bool fading = !uniform && blend && c[0].r == c[1].r && c[0].r == c[2].r &&
                        c[0].g == c[1].g && c[0].g == c[2].g && c[0].b == c[1].b &&
                        c[0].b == c[2].b;
    // Per channel: its values at the corners, and its step along a row.
    int64_t weight[4][3];
    RasterRamp ramp[4];
    double inverseArea = 0;
    if (!uniform) {
        inverseArea = 1.0 / static_cast<double>(area);
        for (int k = 0; k < 3; ++k) {
            const uint8_t ch[4] = {c[k].r, c[k].g, c[k].b, c[k].a};
            for (int n = 0; n < 4; ++n) weight[n][k] = ch[n];
        }
        for (int n = fading ? 3 : 0; n < 4; ++n) {
            const int64_t step =
                stepX[0] * weight[n][0] + stepX[1] * weight[n][1] + stepX[2] * weight[n][2];
            ramp[n].area = area;
            ramp[n].dq = RasterFloorDiv(step, area);
            ramp[n].dr = step - ramp[n].dq * area;
        }
    }
    const uint32_t solid = RasterPack(c[0].r, c[0].g, c[0].b);

    for (int y = 0; y < rect.h; ++y) {
        // The row's span inside all three edges.
        int64_t lo = 0, hi = rect.w - 1;
        for (int e = 0; e < lowers; ++e) {
            lo = std::max(lo, lower[e].k);
            lower[e].Next();
        }
        for (int e = 0; e < uppers; ++e) {
            hi = std::min(hi, upper[e].k);
            upper[e].Next();
        }
        for (int e = 0; e < flats; ++e) {
            if (flatW[e] < 0) hi = -1;
            flatW[e] += flatStep[e];
        }
        if (lo <= hi) {
            uint32_t* row = canvas.Row(rect.y + y) + rect.x;
            if (uniform) {
                if (!blend) {
                    std::fill(row + lo, row + hi + 1, solid);
                } else {
                    for (int64_t x = lo; x <= hi; ++x) {
                        RasterBlendPixel(row[x], c[0].r, c[0].g, c[0].b, c[0].a);
                    }
                }
            } else {
                const int64_t w[3] = {rowW[0] + lo * stepX[0], rowW[1] + lo * stepX[1],
                                      rowW[2] + lo * stepX[2]};
                const int from = fading ? 3 : 0, to = blend ? 4 : 3;
                for (int n = from; n < to; ++n) {
                    ramp[n].Start(w[0] * weight[n][0] + w[1] * weight[n][1] + w[2] * weight[n][2],
                                  inverseArea);
                }
                RasterRamp& r = ramp[0];
                RasterRamp& g = ramp[1];
                RasterRamp& b = ramp[2];
                RasterRamp& a = ramp[3];
                if (fading) {
                    for (int64_t x = lo; x <= hi; ++x) {
                        RasterBlendPixel(row[x], c[0].r, c[0].g, c[0].b, a.value());
                        a.Next();
                    }
                } else if (!blend) {
                    for (int64_t x = lo; x <= hi; ++x) {
                        row[x] = RasterPack(r.value(), g.value(), b.value());
                        r.Next();
                        g.Next();
                        b.Next();
                    }
                } else {
                    for (int64_t x = lo; x <= hi; ++x) {
                        RasterBlendPixel(row[x], r.value(), g.value(), b.value(), a.value());
                        r.Next();
                        g.Next();
                        b.Next();
                        a.Next();
                    }
                }
            }
        }
        for (int e = 0; e < 3; ++e) rowW[e] += stepY[e];
    }
}

// The rectangle SDL fills in place of a pair of triangles, with the blend of its rectangle
// fill: the colour premultiplied, the target scaled by what is left, both rounded down.
void RasterFillRect(const RasterCanvas& canvas, const SDL_Vertex& topLeft,
                    const SDL_Vertex& bottomRight) {
    if (!RasterCornersFit(topLeft, bottomRight, bottomRight)) return;
    const float fx = topLeft.position.x, fy = topLeft.position.y;
    const float fw = bottomRight.position.x - fx, fh = bottomRight.position.y - fy;
    if (fw == 0.0f || fh == 0.0f) return;
    const SDL_Rect want{static_cast<int>(fx), static_cast<int>(fy),
                        std::max(static_cast<int>(fw), 1), std::max(static_cast<int>(fh), 1)};
    SDL_Rect rect;
    if (!RasterIntersect(want, canvas.clip, rect)) return;
    const SDL_Color col = topLeft.color;
    const uint32_t a = col.a, keep = 255 - a;
    const uint32_t r = col.r * a / 255, g = col.g * a / 255, b = col.b * a / 255;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        uint32_t* row = canvas.Row(y);
        if (keep == 0) {
            std::fill(row + rect.x, row + rect.x + rect.w, RasterPack(r, g, b));
            continue;
        }
        for (int x = rect.x; x < rect.x + rect.w; ++x) {
            const uint32_t d = row[x];
            row[x] = RasterPack(keep * ((d >> 16) & 0xff) / 255 + r,
                                keep * ((d >> 8) & 0xff) / 255 + g, keep * (d & 0xff) / 255 + b);
        }
    }
}

}  // namespace

namespace {

// The walk's test for a pair: one colour at all six corners, and SDL's rectangle.
bool RasterTakesAsRect(std::span<const SDL_Vertex> vertices, const int prev[3], const int cur[3],
                       int& topLeft, int& bottomRight) {
    uint32_t first;
    std::memcpy(&first, &vertices[static_cast<size_t>(cur[0])].color, sizeof(first));
    for (int k = 0; k < 6; ++k) {
        uint32_t other;
        std::memcpy(&other, &vertices[static_cast<size_t>(k < 3 ? cur[k] : prev[k - 3])].color,
                    sizeof(other));
        if (other != first) return false;
    }
    return SdlPairsAsRect(vertices, prev, cur, topLeft, bottomRight);
}

// SDL's walk over the triangles: each one waits to see whether the next makes a rectangle of
// it; a pair that does is taken as that rectangle, and the walk starts afresh after it.
// `rect(second, topLeft, bottomRight)` gets each pair (by its second triangle's number),
// `triangle(corners)` each triangle taken alone, in SDL's order.
template <class Rect, class Triangle>
void WalkSdlPairs(std::span<const SDL_Vertex> vertices, std::span<const int> triangles, Rect&& rect,
                  Triangle&& triangle) {
    bool havePrev = false;
    int prev[3] = {0, 0, 0};
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int cur[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
        if (!havePrev) {
            std::copy(cur, cur + 3, prev);
            havePrev = true;
            continue;
        }
        int topLeft = 0, bottomRight = 0;
        if (RasterTakesAsRect(vertices, prev, cur, topLeft, bottomRight)) {
            rect(t / 3, topLeft, bottomRight);
            havePrev = false;
            continue;
        }
        triangle(prev);
        std::copy(cur, cur + 3, prev);
    }
    if (havePrev) triangle(prev);
}

}  // namespace

void RasterPairing(std::span<const SDL_Vertex> vertices, std::span<const int> triangles,
                   std::vector<uint8_t>& out) {
    out.assign(triangles.size() / 3, 0);
    WalkSdlPairs(
        vertices, triangles,
        [&](size_t second, int, int) {
            out[second - 1] = 1;
            out[second] = 2;
        },
        [](const int*) {});
}

bool RasterTriangles(SDL_Surface* surface, const SDL_Rect& clip,
                     std::span<const SDL_Vertex> vertices, std::span<const int> triangles,
                     bool blend) {
    if (!surface || !surface->format || surface->format->format != SDL_PIXELFORMAT_RGB888 ||
        SDL_MUSTLOCK(surface)) {
        return false;
    }
    RasterCanvas canvas{static_cast<uint8_t*>(surface->pixels), surface->pitch, {}};
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    if (!RasterIntersect(clip, whole, canvas.clip)) return true;

    // After the first rectangle SDL leaves blending on, which changes nothing for opaque
    // triangles.
    auto corner = [&](int i) -> const SDL_Vertex& { return vertices[static_cast<size_t>(i)]; };
    WalkSdlPairs(
        vertices, triangles,
        [&](size_t, int topLeft, int bottomRight) {
            RasterFillRect(canvas, corner(topLeft), corner(bottomRight));
        },
        [&](const int* c) {
            RasterFillTriangle(canvas, corner(c[0]), corner(c[1]), corner(c[2]), blend);
        });
    return true;
}

}  // namespace pomki
