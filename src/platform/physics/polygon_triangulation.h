#pragma once

#include <array>
#include <vector>

#include "platform/physics/polygon_outline.h"

namespace pomki::polygon {

// Triangles covering a region. A hole is joined to the boundary by a bridge
// of zero width; its two sides use the same corners, so the triangles on
// either side still share an edge.
struct Triangulation {
    std::vector<Point> vertices;
    std::vector<std::array<int, 3>> triangles;  // counter-clockwise corner indices
};

// Ear clipping; a boundary that visits a corner twice is fine.
Triangulation Triangulate(const Region& region);

}  // namespace pomki::polygon
