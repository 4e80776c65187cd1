/*
 * Turns a stereo send into reverb by feeding its mono sum to two banks of delay lines, one per
 * side. The constructor sizes the lines, and Run advances one side by one sample. Delay contents
 * persist between calls, which ProcessCircular uses to wrap a loop's tail.
 */
#include "reverb.h"

#include "sound.h"

namespace pomki::soundgen {
namespace {

// Freeverb's tunings at 44.1 kHz, scaled to our rate.
constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPasses[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;

// Adding 0.5 rounds to the nearest sample: at 48 kHz, 1116 becomes 1215.
size_t Scaled(int samples) {
    return static_cast<size_t>(samples * (kRate / 44100.0) + 0.5);
}

}  // namespace

Reverb::Reverb(Settings settings)
    : feedback_(static_cast<float>(0.7 + 0.28 * settings.roomSize)),
      damp_(static_cast<float>(settings.damping * 0.4)) {
    for (Side* side : {&left_, &right_}) {
        int spread = side == &right_ ? kStereoSpread : 0;
        for (int c : kCombs) side->combs.push_back({std::vector<float>(Scaled(c + spread)), 0, 0});
        for (int a : kAllPasses)
            side->allPasses.push_back({std::vector<float>(Scaled(a + spread)), 0});
    }
}

float Reverb::Run(Side& side, float in) {
    float out = 0.0f;
    for (Comb& c : side.combs) {
        // Read before overwriting, so the delay equals the full line length.
        float y = c.line[c.at];
        c.store = y * (1.0f - damp_) + c.store * damp_;
        c.line[c.at] = in + c.store * feedback_;
        if (++c.at == c.line.size()) c.at = 0;
        out += y;
    }
    for (AllPass& a : side.allPasses) {
        float b = a.line[a.at];
        a.line[a.at] = out + b * 0.5f;
        if (++a.at == a.line.size()) a.at = 0;
        out = b - out;
    }
    return out * 0.03f;  // the combs add up; bring the tail back to the send's level
}

void Reverb::Process(std::vector<float>& left, std::vector<float>& right) {
    for (size_t i = 0; i < left.size(); ++i) {
        // Both inputs are mixed before either is overwritten with its wet output.
        float in = 0.5f * (left[i] + right[i]);
        left[i] = Run(left_, in);
        right[i] = Run(right_, in);
    }
}

void Reverb::ProcessCircular(std::vector<float>& left, std::vector<float>& right) {
    for (size_t i = 0; i < left.size(); ++i) {  // first lap: fill the tail
        float in = 0.5f * (left[i] + right[i]);
        Run(left_, in);
        Run(right_, in);
    }
    Process(left, right);
}

}  // namespace pomki::soundgen
