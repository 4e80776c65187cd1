#include "platform/render/software_copies.h"

#include <cmath>
#include <cstdint>

#include "platform/render/software_rects.h"

namespace pomki {

namespace {

// How SDL's software renderer copies a tinted picture: through its generated blit when the tint
// changes colour or alpha, else through its per-pixel alpha blit. That one is matched here only
// for a texture whose channels lie as the target's; an untinted RGBA picture is left to SDL.
enum class CopyBlend { Tinted, SameOrder };

bool CopyTinted(SDL_Color tint) {
    return (tint.r & tint.g & tint.b) != 0xff || tint.a != 0xff;
}

struct CopyTexel {
    uint32_t r, g, b, a;
};

inline CopyTexel CopyRead(uint32_t p, bool abgr) {
    if (abgr) return {p & 0xff, (p >> 8) & 0xff, (p >> 16) & 0xff, p >> 24};
    return {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff, p >> 24};
}

// One copy's rectangle, whole pixels, and its tint; false when SDL would not copy the texture
// one to one there.
bool CopyOf(std::span<const SDL_Vertex> v, int topLeft, int bottomRight, const SDL_Surface* texels,
            SDL_Rect& rect) {
    const SDL_Vertex& a = v[static_cast<size_t>(topLeft)];
    const SDL_Vertex& b = v[static_cast<size_t>(bottomRight)];
    constexpr float kFar = 1 << 24;
    for (float c : {a.position.x, a.position.y, b.position.x, b.position.y}) {
        if (!(std::fabs(c) < kFar) || c != std::floor(c)) return false;
    }
    // The texels SDL copies: its coordinates times the size, truncated (the draw list keeps
    // them a hair inside each texel), the whole texture.
    const auto w = static_cast<float>(texels->w), h = static_cast<float>(texels->h);
    if (static_cast<int>(a.tex_coord.x * w) != 0 || static_cast<int>(a.tex_coord.y * h) != 0 ||
        static_cast<int>(b.tex_coord.x * w) != texels->w ||
        static_cast<int>(b.tex_coord.y * h) != texels->h || a.tex_coord.x < 0 ||
        a.tex_coord.y < 0) {
        return false;
    }
    rect = {static_cast<int>(a.position.x), static_cast<int>(a.position.y),
            static_cast<int>(b.position.x - a.position.x),
            static_cast<int>(b.position.y - a.position.y)};
    return rect.w == texels->w && rect.h == texels->h;
}

void CopyBlit(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Surface* texels,
              const SDL_Rect& rect, SDL_Color tint, bool abgr) {
    SDL_Rect to;
    if (SDL_IntersectRect(&rect, &clip, &to) != SDL_TRUE) return;
    const bool colorMod = (tint.r & tint.g & tint.b) != 0xff;
    const bool alphaMod = tint.a != 0xff;
    const CopyBlend blend = CopyTinted(tint) ? CopyBlend::Tinted : CopyBlend::SameOrder;
    for (int y = to.y; y < to.y + to.h; ++y) {
        const auto* src =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(texels->pixels) +
                                              static_cast<ptrdiff_t>(y - rect.y) * texels->pitch) +
            (to.x - rect.x);
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                static_cast<ptrdiff_t>(y) * surface->pitch) +
                    to.x;
        for (int x = 0; x < to.w; ++x) {
            CopyTexel s = CopyRead(src[x], abgr);
            const uint32_t d = dst[x];
            uint32_t dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff;
            switch (blend) {
                case CopyBlend::Tinted:
                    if (colorMod) {
                        s.r = s.r * tint.r / 255;
                        s.g = s.g * tint.g / 255;
                        s.b = s.b * tint.b / 255;
                    }
                    if (alphaMod) s.a = s.a * tint.a / 255;
                    // Nothing of a clear texel reaches the target: d * 255 / 255.
                    if (s.a == 0) continue;
                    if (s.a < 255) {
                        s.r = s.r * s.a / 255;
                        s.g = s.g * s.a / 255;
                        s.b = s.b * s.a / 255;
                    }
                    dr = s.r + (255 - s.a) * dr / 255;
                    dg = s.g + (255 - s.a) * dg / 255;
                    db = s.b + (255 - s.a) * db / 255;
                    break;
                case CopyBlend::SameOrder:
                    if (s.a == 0) continue;
                    if (s.a < 255) {
                        dr = ((s.r * s.a) >> 8) + ((dr * (255 - s.a)) >> 8);
                        dg = ((s.g * s.a) >> 8) + ((dg * (255 - s.a)) >> 8);
                        db = ((s.b * s.a) >> 8) + ((db * (255 - s.a)) >> 8);
                    } else {
                        dr = s.r;
                        dg = s.g;
                        db = s.b;
                    }
                    break;
            }
            dst[x] = (d & 0xff000000u) | dr << 16 | dg << 8 | db;
        }
    }
}

}  // namespace

bool RasterCopies(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Surface* texels,
                  std::span<const SDL_Vertex> vertices, std::span<const int> triangles) {
    if (!surface || !surface->format || surface->format->format != SDL_PIXELFORMAT_RGB888 ||
        SDL_MUSTLOCK(surface) || !texels || !texels->format || SDL_MUSTLOCK(texels)) {
        return false;
    }
    const uint32_t format = texels->format->format;
    if (format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_ARGB8888) return false;
    const bool abgr = format == SDL_PIXELFORMAT_ABGR8888;
    SDL_Rect area;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    const bool any = SDL_IntersectRect(&clip, &whole, &area) == SDL_TRUE;

    // SDL's walk over the triangles, as in RasterTriangles: every one must be half of a pair
    // it copies as a rectangle. Checked whole before anything is drawn.
    for (int pass = 0; pass < 2; ++pass) {
        bool havePrev = false;
        int prev[3] = {0, 0, 0};
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const int cur[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
            if (!havePrev) {
                prev[0] = cur[0];
                prev[1] = cur[1];
                prev[2] = cur[2];
                havePrev = true;
                continue;
            }
            int topLeft = 0, bottomRight = 0;
            SDL_Rect rect;
            if (!SdlPairsAsRect(vertices, prev, cur, topLeft, bottomRight) ||
                !CopyOf(vertices, topLeft, bottomRight, texels, rect)) {
                return false;
            }
            const SDL_Color tint = vertices[static_cast<size_t>(topLeft)].color;
            if (abgr && !CopyTinted(tint)) return false;
            if (pass == 1 && any) CopyBlit(surface, area, texels, rect, tint, abgr);
            havePrev = false;
        }
        if (havePrev) return false;
    }
    return true;
}

}  // namespace pomki
