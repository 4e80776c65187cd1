#pragma once

namespace pomki {

// How large authored sizes may be. The screen shows 20 world units top to
// bottom and 640 canvas units; these leave room for any stage while refusing
// numbers that would stall the renderer or the physics (a sprite 4e9 units
// wide, a line 1e5 wide). The loader refuses a file past them at the number.
inline constexpr float kMaxWorldSize = 1000;     // sizes, radii, scales (world units)
inline constexpr float kMaxWorldWidth = 100;     // line and outline widths, particle sizes
inline constexpr float kMinViewSize = 0.01f;     // a camera's half-height
inline constexpr float kMaxCanvasSize = 100000;  // UI sizes in canvas units
inline constexpr float kMaxFontSize = 1000;
inline constexpr float kMinPixelsPerUnit = 0.01f;  // tiles no smaller than a texel over 100 units
inline constexpr float kMaxPixelsPerUnit = 10000;

}  // namespace pomki
