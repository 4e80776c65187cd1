#pragma once

#include <array>
#include <cstdint>

namespace pomki {

inline constexpr int kLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// A query's layer mask holds bit (1 << layer) for every layer it looks at.
constexpr bool LayerInMask(int layer, std::uint32_t mask) {
    return layer >= 0 && layer < kLayerCount && (mask & (1u << layer)) != 0;
}

// Which layers collide with which: symmetric, everything collides until told
// otherwise. The project settings fill it at start-up.
class LayerMatrix {
  public:
    LayerMatrix() { rows_.fill(kAllLayers); }

    bool Collide(int a, int b) const { return Valid(a) && Valid(b) && (rows_[a] & (1u << b)) != 0; }
    // Returns whether anything changed. Layers outside 0-31 are ignored.
    bool Set(int a, int b, bool collide);
    // Mask of the layers that collide with `layer`.
    std::uint32_t Row(int layer) const { return Valid(layer) ? rows_[layer] : 0; }

  private:
    static constexpr bool Valid(int layer) { return layer >= 0 && layer < kLayerCount; }
    std::array<std::uint32_t, kLayerCount> rows_;
};

}  // namespace pomki
