#pragma once

#include <string>
#include <vector>

namespace pomki::soundgen {

inline constexpr int kRate = 48000;

// A rendered clip: one (mono) or two (stereo) planar channels at kRate.
struct Sound {
    std::string name;
    bool loops = false;
    std::vector<float> left;
    std::vector<float> right;  // empty for a mono clip

    int channels() const { return right.empty() ? 1 : 2; }
    size_t frames() const { return left.size(); }
};

}  // namespace pomki::soundgen
