/*
 * Turns textured rectangles into triangles: a whole or partial picture, a repeated tile, or a
 * nine-slice frame. Each function works out edges in y-up local space and the matching texture
 * coordinates, whose v grows downwards, and passes them to one helper that maps the corners to
 * pixels and appends two triangles to the mesh. Nothing is drawn here, and an empty texture
 * appends nothing.
 */
#include "platform/render/image_quads.h"

#include <algorithm>
#include <cmath>

namespace pomki {

namespace {

// SDL turns texture coordinates into texels by truncating u * width; a hair over the texel
// boundary keeps 3 / 7 * 7 from landing on texel 2.
float Texel(float texel, int size) {
    // The cap matters at the far edge: texel 8 of 8 would otherwise give slightly more than 1.
    return std::min((texel + 1.0f / 1024) / static_cast<float>(size), 1.0f);
}

// One quad: local left/right, top/bottom and the matching texture coordinates. The two triangles
// share the top-left to bottom-right diagonal, the layout SDL's software renderer recognises as a
// plain rectangle copy when the quad lands upright.
void Quad(float left, float right, float top, float bottom, float u0, float u1, float v0, float v1,
          const Affine& m, Rgba8 tint, Mesh& out) {
    // Empty or inverted quads are dropped here, so callers may pass zero-width slices. `textured`
    // is set before the triangles because AddTriangle reads it to choose their list.
    if (right <= left || top <= bottom) return;
    out.textured = true;
    const int tl = out.AddVertex(m.Apply({left, top}), tint, {u0, v0});
    const int tr = out.AddVertex(m.Apply({right, top}), tint, {u1, v0});
    const int br = out.AddVertex(m.Apply({right, bottom}), tint, {u1, v1});
    const int bl = out.AddVertex(m.Apply({left, bottom}), tint, {u0, v1});
    out.AddTriangle(tl, tr, br);
    out.AddTriangle(tl, br, bl);
}

}  // namespace

void AppendImage(const Texture& texture, const Rect& rect, const Affine& toPixels, Rgba8 tint,
                 Mesh& out, const SDL_Rect* source) {
    if (!texture) return;
    const int w = texture.width(), h = texture.height();
    SDL_Rect src = source ? *source : SDL_Rect{0, 0, w, h};
    // Texels are divided by the full texture size, not the source's: x 16 and width 16 in a
    // texture 64 wide give u from about 0.25 to 0.5.
    Quad(rect.x, rect.x + rect.w, rect.y + rect.h, rect.y, Texel(src.x, w), Texel(src.x + src.w, w),
         Texel(src.y, h), Texel(src.y + src.h, h), toPixels, tint, out);
}

void AppendTiled(const Texture& texture, const Rect& rect, Vec2 tile, const Affine& toPixels,
                 Rgba8 tint, Mesh& out) {
    if (!texture || tile.x <= 0 || tile.y <= 0) return;
    // Tiles too small to matter would only multiply triangles.
    constexpr int kMaxTiles = 256;
    // Enlarges the tile so that about 256 fit each way: a rect 1000 wide with tiles of 1 gets
    // tiles of 3.90625.
    tile.x = std::max(tile.x, rect.w / kMaxTiles);
    tile.y = std::max(tile.y, rect.h / kMaxTiles);
    const int w = texture.width(), h = texture.height();
    // The small margin keeps rounding left over from the repeated subtraction from adding a sliver
    // row; the columns do the same.
    for (float top = rect.y + rect.h; top > rect.y + 1e-6f; top -= tile.y) {
        const float bottom = std::max(rect.y, top - tile.y);
        // A cut row shows only the top part of the texture instead of squeezing it: 0.5 left of a
        // tile of 1 takes 32 of 64 texels.
        const float v1 = Texel((top - bottom) / tile.y * h, h);
        for (float left = rect.x; left < rect.x + rect.w - 1e-6f; left += tile.x) {
            const float right = std::min(rect.x + rect.w, left + tile.x);
            const float u1 = Texel((right - left) / tile.x * w, w);
            Quad(left, right, top, bottom, 0, u1, 0, v1, toPixels, tint, out);
        }
    }
}

void AppendSliced(const Texture& texture, const Rect& rect, const Insets& border,
                  float unitsPerTexel, const Affine& toPixels, Rgba8 tint, Mesh& out) {
    if (!texture) return;
    const float tw = static_cast<float>(texture.width());
    const float th = static_cast<float>(texture.height());
    float l = border.left * unitsPerTexel, r = border.right * unitsPerTexel;
    float t = border.top * unitsPerTexel, b = border.bottom * unitsPerTexel;
    // Both borders shrink by one factor so that they meet: 6 and 2 in a width of 4 become 3 and 1.
    // The texture coordinates stay, so corners are scaled, not cropped. The second test avoids
    // dividing by zero when the rect's width is negative.
    if (l + r > rect.w && l + r > 0) {
        const float k = rect.w / (l + r);
        l *= k;
        r *= k;
    }
    if (t + b > rect.h && t + b > 0) {
        const float k = rect.h / (t + b);
        t *= k;
        b *= k;
    }
    const float xs[4] = {rect.x, rect.x + l, rect.x + rect.w - r, rect.x + rect.w};
    const float ys[4] = {rect.y + rect.h, rect.y + rect.h - t, rect.y + b, rect.y};
    const float us[4] = {0, Texel(border.left, texture.width()),
                         Texel(tw - border.right, texture.width()), 1};
    const float vs[4] = {0, Texel(border.top, texture.height()),
                         Texel(th - border.bottom, texture.height()), 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Quad(xs[col], xs[col + 1], ys[row], ys[row + 1], us[col], us[col + 1], vs[row],
                 vs[row + 1], toPixels, tint, out);
        }
    }
}

}  // namespace pomki
