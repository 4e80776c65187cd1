#pragma once

#include "platform/render/vec2.h"

namespace pomki {

// An axis-aligned rectangle in some local space, given by its minimum corner and size. Local
// spaces are y-up, so (x, y) is the bottom-left corner and y + h the top edge.
struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + w, y + h}; }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    constexpr bool operator==(const Rect&) const = default;

    static constexpr Rect Centered(Vec2 center, Vec2 size) {
        return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
    }
};

}  // namespace pomki
