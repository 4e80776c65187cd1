#pragma once

#include <cstddef>
#include <vector>

namespace pomki::soundgen {

// A Schroeder–Moorer room (the Freeverb layout: eight damped combs into four
// all-passes per side, the right side's delays a little longer for width).
class Reverb {
  public:
    struct Settings {
        double roomSize = 0.8;  // 0..1, longer tail
        double damping = 0.4;   // 0..1, darker tail
    };
    explicit Reverb(Settings settings);

    // In place: the send buffers become the wet signal.
    void Process(std::vector<float>& left, std::vector<float>& right);
    // For loops: runs the send twice round its circle and keeps the second
    // lap, so the tail of the end sounds over the start exactly as when the
    // clip plays again.
    void ProcessCircular(std::vector<float>& left, std::vector<float>& right);

  private:
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        size_t at = 0;
    };
    struct Side {
        std::vector<Comb> combs;
        std::vector<AllPass> allPasses;
    };
    float Run(Side& side, float in);

    float feedback_;
    float damp_;
    Side left_, right_;
};

}  // namespace pomki::soundgen
