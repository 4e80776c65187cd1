#pragma once

#include <box2d/box2d.h>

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

// Box2D asks this when two fixtures' bounds first meet (and after a refilter).
// A fixture's filter category carries its layer number, not a bit: Box2D's own
// 16-bit categories cannot hold 32 layers.
class LayerContactFilter final : public b2ContactFilter {
  public:
    explicit LayerContactFilter(const LayerMatrix& matrix) : matrix_(matrix) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    static b2Filter FilterFor(int layer);
    static int LayerOf(const b2Fixture& fixture) { return fixture.GetFilterData().categoryBits; }

  private:
    const LayerMatrix& matrix_;
};

}  // namespace pomki
