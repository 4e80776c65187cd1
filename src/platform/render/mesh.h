#pragma once

#include <SDL2/SDL_render.h>

#include <vector>

#include "platform/render/color.h"
#include "platform/render/vec2.h"

namespace pomki {

// Triangles in pixel space, ready for SDL_RenderGeometry. Triangles whose corners are all opaque
// go to `solid` and are drawn without blending (SDL's software renderer blends each triangle
// through a scratch surface, so this is much cheaper); the rest, such as the anti-aliased rims,
// go to `blended`.
//
// SDL's software renderer takes vertex positions as whole pixels (it truncates them), so vertices
// are rounded here: a shape then lands the same way wherever it is, negative coordinates included.
struct Mesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> solid;
    std::vector<int> blended;
    // Textured meshes are always blended: the texture has its own alpha.
    bool textured = false;

    int AddVertex(Vec2 pixel, Rgba8 color, Vec2 uv = {});
    // Skips triangles with no area once rounded: SDL would draw nothing for them either.
    void AddTriangle(int a, int b, int c);
    void AddQuad(int a, int b, int c, int d) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
    void Clear();
    bool empty() const { return solid.empty() && blended.empty(); }
};

}  // namespace pomki
