#pragma once

#include <cstdint>

namespace pomki::soundgen {

// A small seeded generator (xorshift64*), so every run writes the same files.
class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

    uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // White noise in [-1, 1).
    float Noise() { return static_cast<float>(2.0 * Unit() - 1.0); }

  private:
    uint64_t state_;
};

}  // namespace pomki::soundgen
