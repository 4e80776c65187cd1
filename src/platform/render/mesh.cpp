/*
 * Collects vertices and triangle indices for SDL's geometry drawing. AddVertex rounds a position
 * and returns the index that AddTriangle takes, so vertices come first.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace pomki {

namespace {

// Far enough off any target to be harmless, small enough for SDL's integer edge arithmetic.
constexpr float kMaxCoordinate = 1 << 20;

// NaN is caught before the clamp, which would pass it through. Halves round up on both sides of
// zero: 2.5 gives 3 and -2.5 gives -2.
float Snap(float v) {
    if (!(v == v)) return 0;  // NaN
    return std::floor(std::clamp(v, -kMaxCoordinate, kMaxCoordinate) + 0.5f);
}

}  // namespace

int Mesh::AddVertex(Vec2 pixel, Rgba8 color, Vec2 uv) {
    vertices.push_back({{Snap(pixel.x), Snap(pixel.y)}, color.ToSdl(), {uv.x, uv.y}});
    return static_cast<int>(vertices.size()) - 1;
}

void Mesh::AddTriangle(int a, int b, int c) {
    const SDL_FPoint& p = vertices[a].position;
    const SDL_FPoint& q = vertices[b].position;
    const SDL_FPoint& r = vertices[c].position;
    // Twice the signed area, so either winding is kept; (0,0), (2,2), (4,4) gives 8 - 8 = 0.
    if ((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x) == 0) return;
    const bool opaque = !textured && vertices[a].color.a == 255 && vertices[b].color.a == 255 &&
                        vertices[c].color.a == 255;
    std::vector<int>& list = opaque ? solid : blended;
    list.push_back(a);
    list.push_back(b);
    list.push_back(c);
}

void Mesh::Clear() {
    vertices.clear();
    solid.clear();
    blended.clear();
    textured = false;
}

}  // namespace pomki
