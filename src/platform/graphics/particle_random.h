#pragma once

#include <cstdint>
#include <string_view>

namespace pomki {

// The particle systems' random numbers: a fixed algorithm (SplitMix64) rather than the
// standard library's distributions, whose results differ between library versions, so a seed
// gives the same particles everywhere.
class ParticleRandom {
  public:
    explicit ParticleRandom(uint64_t seed = 0) : state_(seed) {}
    void Seed(uint64_t seed) { state_ = seed; }

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    float Value() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

    // A seed from a name (FNV-1a), so systems with no seed of their own still differ.
    static uint64_t SeedOf(std::string_view text) {
        uint64_t h = 0xCBF29CE484222325ull;
        for (char c : text) {
            h ^= static_cast<unsigned char>(c);
            h *= 0x100000001B3ull;
        }
        return h;
    }

  private:
    uint64_t state_;
};

}  // namespace pomki
