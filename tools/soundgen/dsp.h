#pragma once

#include <cmath>
#include <numbers>

namespace pomki::soundgen {

inline constexpr double kTau = 2.0 * std::numbers::pi;

inline double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
inline double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// Smooth 0→1 over [0, 1]: attacks and fades without corners.
inline double SmoothStep(double x) {
    x = x < 0 ? 0 : (x > 1 ? 1 : x);
    return x * x * (3 - 2 * x);
}

// Band-limited step correction for saw and square oscillators (polyBLEP):
// removes most of the aliasing a naive ramp would fold back.
inline double PolyBlep(double phase, double increment) {
    if (phase < increment) {
        double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A phase accumulator in cycles, [0, 1).
struct Phase {
    double value = 0.0;
    double Advance(double hz, double rate) {
        double inc = hz / rate;
        value += inc;
        value -= std::floor(value);
        return inc;
    }
};

inline double Saw(double phase, double inc) {
    return 2.0 * phase - 1.0 - PolyBlep(phase, inc);
}

inline double Square(double phase, double inc) {
    double v = phase < 0.5 ? 1.0 : -1.0;
    v += PolyBlep(phase, inc);
    double shifted = phase + 0.5;
    shifted -= std::floor(shifted);
    v -= PolyBlep(shifted, inc);
    return v;
}

inline double Triangle(double phase) {
    return 1.0 - 4.0 * std::abs(phase - 0.5);
}

// Topology-preserving state-variable filter (Simper's form): stable when its
// cutoff moves every sample, which the sweeps of the effects need.
class Svf {
  public:
    struct Out {
        double low, band, high;
    };
    Out Process(double x, double cutoffHz, double q, double rate) {
        cutoffHz = std::fmin(cutoffHz, rate * 0.45);
        double g = std::tan(std::numbers::pi * cutoffHz / rate);
        double k = 1.0 / q;
        double a1 = 1.0 / (1.0 + g * (g + k));
        double a2 = g * a1;
        double a3 = g * a2;
        double v3 = x - ic2_;
        double v1 = a1 * ic1_ + a2 * v3;
        double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return {v2, v1, x - k * v1 - v2};
    }
    double Low(double x, double hz, double q, double rate) { return Process(x, hz, q, rate).low; }
    double Band(double x, double hz, double q, double rate) { return Process(x, hz, q, rate).band; }
    double High(double x, double hz, double q, double rate) { return Process(x, hz, q, rate).high; }

  private:
    double ic1_ = 0.0, ic2_ = 0.0;
};

// First-order low-pass: gentle darkening of noise and tails.
class OnePole {
  public:
    double Low(double x, double hz, double rate) {
        double a = 1.0 - std::exp(-kTau * hz / rate);
        y_ += a * (x - y_);
        return y_;
    }

  private:
    double y_ = 0.0;
};

}  // namespace pomki::soundgen
