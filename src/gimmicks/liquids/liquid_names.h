#pragma once

namespace pomki {

// The particle template of the stages and the name its copies carry: the
// sunflower planter and the cup know a particle by this name alone.
struct LiquidName {
    static constexpr const char* PARTICLE_TEMPLATE = "Liquid Particle";
    static constexpr const char* PARTICLE = "Liquid Particle(Clone)";
    static constexpr const char* MUZZLE_POINT = "MuzzlePoint";
    static constexpr const char* HEAD_POSITION = "HeadPosition";
};

}  // namespace pomki
