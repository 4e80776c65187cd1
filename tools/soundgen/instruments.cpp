/*
 * Synthesises single notes and drum hits as mono sample buffers, one function call per hit.
 * Pitched voices run oscillators, in some cases through a filter, and shape them with a shared
 * envelope whose gate and release also set the buffer length; drums have fixed lengths and their
 * own decay curves. Phases and filters are local to each call, so notes do not affect one another,
 * except that the noisy or randomly phased ones draw from the caller's generator. The order of
 * those calls therefore decides their exact samples.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>

#include "dsp.h"
#include "sound.h"

namespace pomki::soundgen {
namespace {

size_t Samples(double seconds) {
    return static_cast<size_t>(seconds * kRate);
}

// Attack / hold-and-decay / release envelope: rises over `attack` with a
// smooth curve, decays exponentially toward `sustain` while the gate is
// open, then falls to exactly zero over `release`.
double Envelope(double t, double gate, double attack, double decay, double sustain,
                double release) {
    // Decay runs from the start of the note, alongside the attack rather than after it, so the
    // peak stays a little under 1 unless sustain is 1.
    auto held = [&](double u) {
        double a = SmoothStep(u / attack);
        double d = sustain + (1.0 - sustain) * std::exp(-u / decay);
        return a * d;
    };
    if (t < gate) return held(t);
    double r = (t - gate) / release;
    if (r >= 1.0) return 0.0;
    // Release starts from the level actually reached, so a gate shorter than the attack causes no
    // jump. With attack 0.6, decay 3 and sustain 0.8, a gate of 0.3 s falls from 0.5 * 0.98 =
    // 0.49. A zero gate gives silence, as the held level is 0 there.
    return held(gate) * (1.0 - SmoothStep(r));
}

double Seconds(size_t i) {
    return static_cast<double>(i) / kRate;
}

}  // namespace

// Phase modulation with the modulator at the carrier's own pitch, which keeps the overtones
// harmonic. Velocity sets brightness as well as loudness: at 0.6 the index starts at 1.36 + 0.4 =
// 1.76 and sinks towards 0.4.
Note ElectricPiano(double hz, double gate, double velocity) {
    const double release = 0.35;
    Note out(Samples(gate + release));
    Phase carrier, modulator, tine;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        // The modulation index falls as the note rings: bright strike, round body.
        double index = (0.4 + 1.6 * velocity) * std::exp(-t / 0.35) + 0.4;
        modulator.Advance(hz, kRate);
        // The seventh harmonic fades with a 0.05 s time constant, so it colours only the strike.
        tine.Advance(hz * 7.0, kRate);
        double mod = index * std::sin(kTau * modulator.value);
        double tinePart = 0.2 * velocity * std::exp(-t / 0.05) * std::sin(kTau * tine.value);
        carrier.Advance(hz, kRate);
        double v = std::sin(kTau * carrier.value + mod) + tinePart;
        out[i] = static_cast<float>(v * velocity * Envelope(t, gate, 0.004, 1.1, 0.25, release));
    }
    return out;
}

Note WarmPad(double hz, double gate, double velocity, Random& random) {
    const double release = 1.2;
    Note out(Samples(gate + release));
    const double detune[] = {-0.08, 0.0, 0.07};  // in semitones
    Phase phases[3];
    // Random starting phases keep the three saws from lining up at the onset; this takes three
    // draws from the generator.
    for (Phase& p : phases) p.value = random.Unit();
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double v = 0;
        for (int k = 0; k < 3; ++k) {
            double f = hz * std::pow(2.0, detune[k] / 12.0);
            double inc = phases[k].Advance(f, kRate);
            v += Saw(phases[k].value, inc);
        }
        // At 220 Hz the cutoff swings between 1180 and 1680 Hz, one cycle in about 6.7 s. The
        // pitch term keeps high notes from being muffled.
        double cutoff = 1100.0 + 250.0 * std::sin(kTau * 0.15 * t) + 1.5 * hz;  // slow breathing
        v = filter.Low(v / 3.0, cutoff, 0.6, kRate);
        out[i] = static_cast<float>(v * velocity * Envelope(t, gate, 0.6, 3.0, 0.8, release));
    }
    return out;
}

Note SoftBass(double hz, double gate, double velocity) {
    const double release = 0.12;
    Note out(Samples(gate + release));
    Phase p;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        p.Advance(hz, kRate);
        // The second harmonic reads the same phase at double speed; it stays continuous when the
        // phase wraps, because a whole cycle becomes two. The triangle starts at its lowest point,
        // an offset hidden by the envelope rising from zero.
        double v = std::sin(kTau * p.value) + 0.25 * std::sin(2 * kTau * p.value) +
                   0.15 * Triangle(p.value);
        out[i] = static_cast<float>(v * velocity * Envelope(t, gate, 0.006, 0.5, 0.55, release));
    }
    return out;
}

// Takes one noise draw per slot of the delay line, so the pitch changes how far the generator
// moves on for later notes.
Note Pluck(double hz, double gate, double velocity, Random& random) {
    const double release = 0.25;
    Note out(Samples(gate + release));
    // Karplus-Strong: a noise burst circulating through a delay of one period,
    // averaged each lap. The averaging itself delays half a sample, so the
    // line reads half a sample short to keep the note in tune.
    const double delay = kRate / hz - 0.5;
    // The spare slots leave room for interpolation: the read point lies 3 to 4 slots ahead of the
    // write slot, among the oldest samples, and never touches the slot about to be overwritten.
    const size_t size = static_cast<size_t>(delay) + 4;
    std::vector<double> line(size);
    OnePole soften;
    for (size_t i = 0; i < size; ++i) line[i] = soften.Low(random.Noise(), 5000.0, kRate);
    size_t write = 0;
    double previous = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        // Adding the size keeps the position positive before the modulo. For a period of 100
        // samples, delay is 99.5 and size 103, so the read falls at write + 3.5, halfway between
        // samples 100 and 99 steps old.
        double read = static_cast<double>(write) + static_cast<double>(size) - delay;
        auto whole = static_cast<size_t>(read);
        double frac = read - static_cast<double>(whole);
        double a = line[whole % size], b = line[(whole + 1) % size];
        double y = a + (b - a) * frac;
        // The average dulls high overtones first, while 0.997 drains all pitches on each lap. At
        // 440 Hz that factor alone leaves about 0.27 of the level after a second.
        double averaged = 0.5 * (y + previous) * 0.997;
        // Keeps the value before averaging; storing the averaged one would turn this into a
        // recursive filter and upset the half-sample tuning.
        previous = y;
        line[write] = averaged;
        write = (write + 1) % size;
        // With sustain at 1 the decay time has no effect: the string's own loss shapes the note,
        // and the envelope only opens and closes it.
        out[i] =
            static_cast<float>(averaged * velocity * Envelope(t, gate, 0.002, 10.0, 1.0, release));
    }
    return out;
}

Note Bell(double hz, double gate, double velocity) {
    const double release = 0.3;
    struct Partial {
        double ratio, gain, decay;
    };
    // Mostly non-integer ratios give the metallic colour, and higher partials die sooner, so the
    // strike is bright and the ring nearly pure.
    const Partial partials[] = {{1.0, 1.0, 1.2},
                                {2.0, 0.35, 0.6},
                                {2.756, 0.25, 0.45},
                                {5.404, 0.1, 0.2},
                                {8.933, 0.05, 0.1}};
    Note out(Samples(gate + release));
    for (const Partial& p : partials) {
        // Partials close to or above half the sample rate are dropped, since they would fold back
        // as false low tones.
        if (hz * p.ratio > kRate * 0.45) continue;
        Phase phase;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = Seconds(i);
            phase.Advance(hz * p.ratio, kRate);
            out[i] +=
                static_cast<float>(p.gain * std::exp(-t / p.decay) * std::sin(kTau * phase.value));
        }
    }
    // The partial gains sum to 1.75, so the 0.6 holds the peak to about 1.05 times velocity. The
    // envelope must come after the sum, as it scales the whole buffer once.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] *= static_cast<float>(velocity * 0.6 *
                                     Envelope(Seconds(i), gate, 0.002, 100.0, 1.0, release));
    return out;
}

Note BrassLead(double hz, double gate, double velocity) {
    const double release = 0.15;
    Note out(Samples(gate + release));
    Phase a, b;
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        // Vibrato grows in after the attack, as a player's would.
        double vibrato = 1.0 + 0.004 * SmoothStep((t - 0.15) / 0.3) * std::sin(kTau * 5.5 * t);
        double ia = a.Advance(hz * vibrato, kRate);
        // The second oscillator is 0.3% sharp, so the two beat slowly against each other, about
        // 1.3 times a second at 440 Hz.
        double ib = b.Advance(hz * vibrato * 1.003, kRate);
        double v = 0.6 * Saw(a.value, ia) + 0.4 * Square(b.value, ib);
        double env = Envelope(t, gate, 0.03, 0.4, 0.7, release);
        // The amplitude envelope also drives the filter, so the tone brightens as it swells. At
        // velocity 0.8 the cutoff ranges from 1.5 to at most 5.5 times the pitch.
        double cutoff = hz * (1.5 + 5.0 * env * velocity);
        v = filter.Low(v, cutoff, 0.9, kRate);
        out[i] = static_cast<float>(v * velocity * env);
    }
    return out;
}

Note GrowlBass(double hz, double gate, double velocity) {
    const double release = 0.06;
    Note out(Samples(gate + release));
    Phase a, sub;
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double inc = a.Advance(hz, kRate);
        sub.Advance(hz, kRate);
        double env = Envelope(t, gate, 0.004, 0.15, 0.6, release);
        // The cutoff drops from 1080 to 180 Hz whatever the pitch, giving each note a short bite.
        double v = filter.Low(Saw(a.value, inc), 180.0 + 900.0 * std::exp(-t / 0.08), 1.2, kRate);
        // The sine runs at the saw's own pitch, not an octave below, and bypasses the filter, so
        // the fundamental stays firm once the cutoff has closed.
        v = 0.6 * v + 0.6 * std::sin(kTau * sub.value);
        out[i] = static_cast<float>(v * velocity * env);
    }
    return out;
}

Note DarkStrings(double hz, double gate, double velocity, Random& random) {
    const double release = 0.8;
    Note out(Samples(gate + release));
    const double detune[] = {-0.1, 0.04, 0.12};
    Phase phases[3];
    for (Phase& p : phases) p.value = random.Unit();
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double v = 0;
        for (int k = 0; k < 3; ++k) {
            // Each voice wavers by 0.2% at its own rate, 4.7, 5.7 and 6.7 Hz, so the three drift
            // apart like separate players.
            double f = hz * std::pow(2.0, detune[k] / 12.0) *
                       (1.0 + 0.002 * std::sin(kTau * (4.7 + k) * t));
            double inc = phases[k].Advance(f, kRate);
            v += Saw(phases[k].value, inc);
        }
        v = filter.Low(v / 3.0, 900.0 + 2.0 * hz, 0.7, kRate);
        out[i] = static_cast<float>(v * velocity * Envelope(t, gate, 0.25, 2.0, 0.85, release));
    }
    return out;
}

Note Kick(double velocity) {
    Note out(Samples(0.45));
    Phase p;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        // The pitch drops from 158 Hz towards 48 Hz within a few hundredths of a second, which
        // makes the thump.
        double hz = 48.0 + 110.0 * std::exp(-t / 0.035);
        p.Advance(hz, kRate);
        // The last factor reaches zero just as the buffer ends, 0.38 + 0.07 = 0.45 s. The
        // exponential alone would still stand at about 0.09 when the fade begins, and cutting it
        // off would click. Change the length and the fade together, here and in the other drums.
        double env =
            SmoothStep(t / 0.002) * std::exp(-t / 0.16) * (1.0 - SmoothStep((t - 0.38) / 0.07));
        out[i] = static_cast<float>(velocity * env * std::sin(kTau * p.value));
    }
    return out;
}

Note Snare(double velocity, Random& random) {
    Note out(Samples(0.3));
    Phase tone;
    Svf noiseFilter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        tone.Advance(185.0 + 40.0 * std::exp(-t / 0.02), kRate);
        double n = noiseFilter.Band(random.Noise(), 2500.0, 0.7, kRate);
        double fade = 1.0 - SmoothStep((t - 0.24) / 0.06);
        // The noise outlasts the tone, with time constants of 0.08 s against 0.05 s, so the hit
        // ends as a rattle.
        double v =
            0.5 * std::sin(kTau * tone.value) * std::exp(-t / 0.05) + 1.2 * n * std::exp(-t / 0.08);
        out[i] = static_cast<float>(velocity * v * SmoothStep(t / 0.001) * fade);
    }
    return out;
}

Note HiHat(double velocity, Random& random) {
    Note out(Samples(0.08));
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double n = filter.High(random.Noise(), 7000.0, 0.7, kRate);
        double env =
            SmoothStep(t / 0.001) * std::exp(-t / 0.018) * (1.0 - SmoothStep((t - 0.06) / 0.02));
        out[i] = static_cast<float>(velocity * 0.6 * n * env);
    }
    return out;
}

Note Shaker(double velocity, Random& random) {
    Note out(Samples(0.09));
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double n = filter.Band(random.Noise(), 6500.0, 1.2, kRate);
        // The 12 ms rise, against 1 ms for the hi-hat, makes this a soft swish instead of a tick.
        double env =
            SmoothStep(t / 0.012) * std::exp(-t / 0.025) * (1.0 - SmoothStep((t - 0.07) / 0.02));
        out[i] = static_cast<float>(velocity * n * env);
    }
    return out;
}

Note Rim(double velocity) {
    Note out(Samples(0.08));
    Phase a, b;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        // Two fixed tones in a 3:2 ratio and no noise, so equal velocities give identical samples.
        a.Advance(820.0, kRate);
        b.Advance(1230.0, kRate);
        double env =
            SmoothStep(t / 0.0008) * std::exp(-t / 0.012) * (1.0 - SmoothStep((t - 0.06) / 0.02));
        out[i] = static_cast<float>(
            velocity * env * (0.6 * std::sin(kTau * a.value) + 0.4 * std::sin(kTau * b.value)));
    }
    return out;
}

Note Tom(double hz, double velocity) {
    Note out(Samples(0.4));
    Phase p;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        // Starts at one and a half times the requested pitch and settles on it: 200 Hz begins at
        // 300.
        p.Advance(hz * (1.0 + 0.5 * std::exp(-t / 0.03)), kRate);
        double env =
            SmoothStep(t / 0.002) * std::exp(-t / 0.12) * (1.0 - SmoothStep((t - 0.33) / 0.07));
        out[i] = static_cast<float>(velocity * env * std::sin(kTau * p.value));
    }
    return out;
}

Note Crash(double velocity, Random& random) {
    Note out(Samples(1.6));
    Svf filter;
    OnePole dark;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double n = filter.High(random.Noise(), 4000.0, 0.6, kRate);
        // The high-pass takes out the body and this gentle low-pass tames the top, leaving a broad
        // wash.
        n = dark.Low(n, 9000.0, kRate);
        double env =
            SmoothStep(t / 0.003) * std::exp(-t / 0.45) * (1.0 - SmoothStep((t - 1.3) / 0.3));
        out[i] = static_cast<float>(velocity * 0.5 * n * env);
    }
    return out;
}

}  // namespace pomki::soundgen
