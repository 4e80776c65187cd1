#include <cmath>

#include "arrangement.h"
#include "clips.h"
#include "dsp.h"
#include "random.h"

namespace pomki::soundgen {
namespace {

size_t Samples(double seconds) {
    return static_cast<size_t>(seconds * kRate);
}
double Seconds(size_t i) {
    return static_cast<double>(i) / kRate;
}

Sound Mono(const char* name, std::vector<float> samples, bool loops = false) {
    Sound s;
    s.name = name;
    s.loops = loops;
    s.left = std::move(samples);
    return s;
}

// Exponential glide from `from` to `to` Hz over `time` seconds, then held.
double Glide(double t, double from, double to, double time) {
    double x = std::fmin(t / time, 1.0);
    return from * std::pow(to / from, x);
}

// Soft marker on paper: band-limited noise breathing at 4 Hz. The noise is a
// circle of its own and is filtered twice round it, so the loop has no seam.
Sound DrawLoop() {
    const size_t n = Samples(2.0);
    Random random(0x44524157ull);
    std::vector<float> noise(n);
    for (float& x : noise) x = random.Noise();
    Svf band, body;
    std::vector<float> out(n);
    for (int lap = 0; lap < 2; ++lap)
        for (size_t i = 0; i < n; ++i) {
            double t = Seconds(i);
            double scratch =
                band.Band(noise[i], 2200.0 + 500.0 * std::sin(kTau * 2.0 * t), 1.4, kRate);
            double soft = body.Low(noise[i], 500.0, 0.7, kRate);
            double breath = 0.75 + 0.25 * std::sin(kTau * 4.0 * t);  // 8 cycles in 2 s
            out[i] = static_cast<float>((0.8 * scratch + 0.35 * soft) * breath);
        }
    return Mono("draw_loop", std::move(out), /*loops=*/true);
}

// Two quick nibbles, each a crunch and a little rising "nom".
Sound Eat() {
    std::vector<float> out(Samples(0.42));
    Random random(0x454154ull);
    const double bites[] = {0.0, 0.16};
    for (int b = 0; b < 2; ++b) {
        Svf crunch;
        Phase tone;
        size_t at = Samples(bites[b]);
        for (size_t i = 0; i + at < out.size() && i < Samples(0.22); ++i) {
            double t = Seconds(i);
            double c = crunch.Band(random.Noise(), 1800.0, 1.0, kRate) * std::exp(-t / 0.018);
            tone.Advance(Glide(t, 420.0 + 60 * b, 720.0 + 90 * b, 0.07), kRate);
            double nom = std::sin(kTau * tone.value) * SmoothStep(t / 0.006) * std::exp(-t / 0.05);
            out[at + i] += static_cast<float>(0.7 * c + 0.6 * nom);
        }
    }
    return Mono("eat", std::move(out));
}

// A sad little horn falling a semitone at a time, the last note sagging.
Sound Death() {
    Arrangement a(100, 0, false, 1.7);
    const double start[] = {0.0, 0.26, 0.52};
    const int pitch[] = {64, 63, 62};  // E4, D#4, D4
    for (int k = 0; k < 3; ++k) {
        double gate = k == 2 ? 0.8 : 0.22;
        Note note(Samples(gate + 0.2));
        Phase p, q;
        Svf mute;
        double hz = MidiToHz(pitch[k]);
        for (size_t i = 0; i < note.size(); ++i) {
            double t = Seconds(i);
            double sag = k == 2 ? std::pow(2.0, -1.5 / 12.0 * SmoothStep((t - 0.2) / 0.6)) : 1.0;
            double vib = 1.0 + (k == 2 ? 0.012 * std::sin(kTau * 5.0 * t) : 0.0);
            double inc = p.Advance(hz * sag * vib, kRate);
            q.Advance(hz * sag * vib * 0.5, kRate);
            double env =
                SmoothStep(t / 0.03) * (t < gate ? 1.0 : 1.0 - SmoothStep((t - gate) / 0.2));
            // A wah that opens with each note and closes as it ends.
            double cutoff = 500.0 + 1400.0 * env * std::exp(-t / 0.35);
            double v =
                mute.Low(Saw(p.value, inc) + 0.3 * std::sin(kTau * q.value), cutoff, 2.0, kRate);
            note[i] = static_cast<float>(v * env);
        }
        a.AddAt(start[k], note, 0.6, 0.0, 0.2);
    }
    Sound s = a.Render("death", 0.5, 0.5, 0.5);
    s.right.clear();  // effects are mono; the reverb's left side carries it
    return s;
}

// A body of water thrown up (a falling noise sweep) and the drops that follow.
Sound Splash() {
    std::vector<float> out(Samples(0.9));
    Random random(0x53504C53ull);
    Svf sweep;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double hz = Glide(t, 3200.0, 500.0, 0.35);
        double env = SmoothStep(t / 0.012) * std::exp(-t / 0.13);
        out[i] = static_cast<float>(sweep.Band(random.Noise(), hz, 0.9, kRate) * env);
    }
    for (int d = 0; d < 7; ++d) {
        size_t at = Samples(random.Range(0.05, 0.55));
        double base = random.Range(900.0, 1700.0);
        double level = 0.35 * (1.0 - d / 9.0);
        Phase p;
        for (size_t i = 0; i < Samples(0.06) && at + i < out.size(); ++i) {
            double t = Seconds(i);
            p.Advance(Glide(t, base, base * 1.8, 0.03), kRate);
            double env = SmoothStep(t / 0.002) * std::exp(-t / 0.012);
            out[at + i] += static_cast<float>(level * env * std::sin(kTau * p.value));
        }
    }
    return Mono("splash", std::move(out));
}

// A deep boom with a short crack at its front and smoke of low noise.
Sound CannonShot() {
    std::vector<float> out(Samples(1.0));
    Random random(0x43414E4Eull);
    Phase boom;
    Svf smoke, crack;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        boom.Advance(Glide(t, 130.0, 42.0, 0.18), kRate);
        double b = std::sin(kTau * boom.value) * SmoothStep(t / 0.003) * std::exp(-t / 0.22);
        double n = random.Noise();
        double s = smoke.Low(n, Glide(t, 1800.0, 180.0, 0.3), 0.7, kRate) * std::exp(-t / 0.16);
        double c = crack.High(n, 2500.0, 0.7, kRate) * std::exp(-t / 0.008);
        out[i] = static_cast<float>(0.9 * b + 0.8 * s + 0.5 * c);
    }
    return Mono("cannon_shot", std::move(out));
}

// "Gulp": a throaty tone dipping and rising through a vocal-like formant.
Sound Swallow() {
    std::vector<float> out(Samples(0.5));
    Phase p;
    Svf formant;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double hz = t < 0.14 ? Glide(t, 330.0, 150.0, 0.14) : Glide(t - 0.14, 150.0, 260.0, 0.1);
        double inc = p.Advance(hz, kRate);
        double env = SmoothStep(t / 0.02) * (1.0 - SmoothStep((t - 0.2) / 0.18));
        double f = formant.Band(Saw(p.value, inc), t < 0.14 ? 700.0 : 520.0, 3.0, kRate);
        out[i] = static_cast<float>((f + 0.35 * std::sin(kTau * p.value)) * env);
    }
    return Mono("swallow", std::move(out));
}

// A short, rounded tick: a falling sine blip and a breath of noise.
Sound ButtonClick() {
    std::vector<float> out(Samples(0.09));
    Random random(0x434C4943ull);
    Phase p;
    Svf air;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        p.Advance(Glide(t, 1600.0, 950.0, 0.015), kRate);
        double tone = std::sin(kTau * p.value) * SmoothStep(t / 0.0015) * std::exp(-t / 0.016);
        double n = air.Band(random.Noise(), 4000.0, 1.0, kRate) * std::exp(-t / 0.004);
        out[i] = static_cast<float>(tone + 0.3 * n);
    }
    return Mono("button_click", std::move(out));
}

// A wide blast: noise closing from bright to dark, a sub thump and crackle.
Sound Explosion() {
    std::vector<float> out(Samples(1.9));
    Random random(0x424F4F4Dull);
    Svf body, rumble;
    Phase sub;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double n = random.Noise();
        double b = body.Low(n, Glide(t, 5000.0, 160.0, 0.9), 0.8, kRate) * SmoothStep(t / 0.004) *
                   std::exp(-t / 0.38);
        double r = rumble.Low(n, 120.0, 0.7, kRate) * 3.0 * std::exp(-t / 0.6);
        sub.Advance(Glide(t, 75.0, 32.0, 0.4), kRate);
        double s = std::sin(kTau * sub.value) * SmoothStep(t / 0.005) * std::exp(-t / 0.3);
        out[i] = static_cast<float>(0.9 * b + 0.5 * r + 0.8 * s);
    }
    for (int k = 0; k < 40; ++k) {  // crackle: sparse clicks thinning out
        double when = 0.05 + 0.9 * std::pow(random.Unit(), 1.6);
        size_t at = Samples(when);
        double level = 0.25 * std::exp(-when / 0.5);
        for (size_t i = 0; i < Samples(0.004) && at + i < out.size(); ++i)
            out[at + i] +=
                static_cast<float>(level * random.Noise() * std::exp(-Seconds(i) / 0.001));
    }
    return Mono("explosion", std::move(out));
}

// A round pop and two sparkles a fifth apart: a heart gained.
Sound HeartPop() {
    std::vector<float> out(Samples(0.75));
    Phase pop;
    for (size_t i = 0; i < Samples(0.08); ++i) {
        double t = Seconds(i);
        pop.Advance(Glide(t, 280.0, 980.0, 0.045), kRate);
        out[i] += static_cast<float>(0.8 * std::sin(kTau * pop.value) * SmoothStep(t / 0.003) *
                                     std::exp(-t / 0.03));
    }
    const double sparkle[][2] = {{0.05, 88}, {0.13, 95}};  // E6, B6
    for (const auto& s : sparkle) {
        Note bell = Bell(MidiToHz(s[1]), 0.15, 0.8);
        size_t at = Samples(s[0]);
        for (size_t i = 0; i < bell.size() && at + i < out.size(); ++i)
            out[at + i] += 0.7f * bell[i];
    }
    return Mono("heart_pop", std::move(out));
}

// Time is up: three bells falling through D minor, then a low gong.
Sound TimeOver() {
    Arrangement a(100, 0, false, 1.8);
    const double at[] = {0.0, 0.2, 0.4};
    const int pitch[] = {81, 77, 74};  // A5 F5 D5
    for (int k = 0; k < 3; ++k) a.AddAt(at[k], Bell(MidiToHz(pitch[k]), 0.3, 0.8), 0.5, 0.0, 0.3);
    a.AddAt(0.62, Bell(MidiToHz(50), 0.9, 0.9), 0.7, 0.0, 0.3);  // D3
    a.AddAt(0.62, SoftBass(MidiToHz(38), 0.7, 0.7), 0.4, 0.0, 0.1);
    Sound s = a.Render("time_over", 0.6, 0.5, 0.5);
    s.right.clear();
    return s;
}

// A plate breaking: a sharp crack of bright noise, then the shards tinkling
// as they fall (short high pings, fewer and softer as they settle).
Sound PlateBreak() {
    std::vector<float> out(Samples(0.8));
    Random random(0x504C4154ull);
    Svf crack, body;
    for (size_t i = 0; i < Samples(0.25); ++i) {
        double t = Seconds(i);
        double n = random.Noise();
        double bright = crack.High(n, 2600.0, 0.8, kRate) * std::exp(-t / 0.025);
        double thud = body.Band(n, 700.0, 1.2, kRate) * std::exp(-t / 0.06);
        out[i] += static_cast<float>((0.9 * bright + 0.5 * thud) * SmoothStep(t / 0.001));
    }
    for (int k = 0; k < 9; ++k) {
        size_t at = Samples(random.Range(0.03, 0.6));
        double hz = random.Range(2400.0, 4600.0);
        double level = 0.4 * (1.0 - k / 11.0);
        Phase p;
        for (size_t i = 0; i < Samples(0.08) && at + i < out.size(); ++i) {
            double t = Seconds(i);
            p.Advance(hz, kRate);
            double env = SmoothStep(t / 0.001) * std::exp(-t / 0.018);
            out[at + i] += static_cast<float>(level * env * std::sin(kTau * p.value));
        }
    }
    return Mono("plate_break", std::move(out));
}

}  // namespace

std::vector<Sound> Effects() {
    std::vector<Sound> effects;
    effects.push_back(DrawLoop());
    effects.push_back(Eat());
    effects.push_back(Death());
    effects.push_back(Splash());
    effects.push_back(CannonShot());
    effects.push_back(Swallow());
    effects.push_back(ButtonClick());
    effects.push_back(Explosion());
    effects.push_back(HeartPop());
    effects.push_back(TimeOver());
    effects.push_back(PlateBreak());
    return effects;
}

}  // namespace pomki::soundgen
