#include "mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "dsp.h"

namespace pomki::soundgen {
namespace {

std::vector<std::vector<float>*> Channels(Sound& s) {
    std::vector<std::vector<float>*> c{&s.left};
    if (!s.right.empty()) c.push_back(&s.right);
    return c;
}

double Peak(const Sound& s) {
    double peak = 0;
    for (float x : s.left) peak = std::max(peak, double(std::abs(x)));
    for (float x : s.right) peak = std::max(peak, double(std::abs(x)));
    return peak;
}

double Rms(const Sound& s) {
    double sum = 0;
    for (float x : s.left) sum += double(x) * x;
    for (float x : s.right) sum += double(x) * x;
    return std::sqrt(sum / double(s.left.size() + s.right.size()));
}

// RMS of the loudest 400 ms window (the whole clip when shorter).
double LoudestWindowRms(const Sound& s) {
    const size_t window = std::min(s.frames(), static_cast<size_t>(kRate * 2 / 5));
    const size_t channels = s.right.empty() ? 1 : 2;
    auto energy = [&](size_t i) {
        double e = double(s.left[i]) * s.left[i];
        if (channels == 2) e += double(s.right[i]) * s.right[i];
        return e;
    };
    double sum = 0;
    for (size_t i = 0; i < window; ++i) sum += energy(i);
    double best = sum;
    for (size_t i = window; i < s.frames(); ++i) {
        sum += energy(i) - energy(i - window);
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(best, 0.0) / double(window * channels));
}

double Loudness(const Sound& s) {
    return 0.5 * (20 * std::log10(Rms(s)) + 20 * std::log10(LoudestWindowRms(s)));
}

void RemoveDc(Sound& s) {
    for (std::vector<float>* c : Channels(s)) {
        if (s.loops) {
            // A loop's mean is its offset; a filter would not wrap.
            double mean = 0;
            for (float x : *c) mean += x;
            mean /= double(c->size());
            for (float& x : *c) x -= static_cast<float>(mean);
        } else {
            Svf blocker;
            for (float& x : *c) x = static_cast<float>(blocker.High(x, 20.0, 0.707, kRate));
        }
    }
}

constexpr size_t kLeadIn = kRate / 250;  // 4 ms

// Cuts what lies below −70 dBFS (relative to the peak) at the end and fades
// the last 30 ms, and the first 1 ms, so a one-shot starts and ends at zero.
// Then puts a lead-in of silence in front.
void TrimAndFade(Sound& s) {
    double threshold = Peak(s) * std::pow(10.0, -70.0 / 20);
    size_t last = 0;
    for (std::vector<float>* c : Channels(s))
        for (size_t i = 0; i < c->size(); ++i)
            if (std::abs((*c)[i]) > threshold) last = std::max(last, i);
    size_t end = std::min(s.frames(), last + kRate / 50);
    size_t fadeOut = std::min<size_t>(end, kRate * 3 / 100);
    size_t fadeIn = std::min<size_t>(end, kRate / 1000);
    for (std::vector<float>* c : Channels(s)) {
        c->resize(end);
        for (size_t i = 0; i < fadeIn; ++i) (*c)[i] *= float(SmoothStep(double(i) / fadeIn));
        for (size_t i = 0; i < fadeOut; ++i)
            (*c)[end - 1 - i] *= float(SmoothStep(double(i) / fadeOut));
        // The encoder smears a sharp attack a few milliseconds back in time;
        // this much silence in front keeps that smear off the first sample.
        c->insert(c->begin(), kLeadIn, 0.0f);
    }
}

// Look-ahead peak limiter: the gain falls smoothly just before a peak that
// would pass `ceiling` and recovers over ~80 ms.
void Limit(Sound& s, double ceiling) {
    const size_t n = s.frames();
    const size_t look = kRate / 500;  // 2 ms
    std::vector<double> need(n, 1.0);
    for (std::vector<float>* c : Channels(s))
        for (size_t i = 0; i < n; ++i) {
            double a = std::abs((*c)[i]);
            if (a > ceiling) need[i] = std::min(need[i], ceiling / a);
        }
    // Minimum over the next 2·look samples (a monotonic deque), then a box
    // average over look samples: every box holding a peak stays under it.
    std::vector<double> low(n);
    std::deque<size_t> window;
    for (size_t j = n + 2 * look; j-- > 0;) {
        if (j < n) {
            while (!window.empty() && need[window.back()] >= need[j]) window.pop_back();
            window.push_back(j);
        }
        while (!window.empty() && window.front() > j + 2 * look) window.pop_front();
        if (j < n) low[j] = window.empty() ? 1.0 : need[window.front()];
    }
    std::vector<double> gain(n);
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        sum += low[i];
        if (i >= look) sum -= low[i - look];
        gain[i] = sum / double(std::min(i + 1, look));
    }
    double release = 1.0 - std::exp(-1.0 / (0.08 * kRate));
    double g = 1.0;
    for (size_t i = 0; i < n; ++i) {
        g = gain[i] < g ? gain[i] : g + (gain[i] - g) * release;
        for (std::vector<float>* c : Channels(s)) (*c)[i] *= static_cast<float>(g);
    }
}

}  // namespace

void EndBy(Sound& sound, double seconds, double fade) {
    size_t end = std::min(sound.frames(), static_cast<size_t>(seconds * kRate));
    size_t fadeFrames = std::min(end, static_cast<size_t>(fade * kRate));
    for (std::vector<float>* c : Channels(sound)) {
        c->resize(end);
        for (size_t i = 0; i < fadeFrames; ++i)
            (*c)[end - 1 - i] *= static_cast<float>(SmoothStep(double(i) / fadeFrames));
    }
}

Levels Measure(const Sound& sound) {
    return {20 * std::log10(Peak(sound)), 20 * std::log10(Rms(sound)), Loudness(sound)};
}

void Scale(Sound& sound, double gain) {
    for (std::vector<float>* c : Channels(sound))
        for (float& x : *c) x *= static_cast<float>(gain);
}

void Master(Sound& sound, double loudnessDb, double ceilingDb) {
    RemoveDc(sound);
    const double ceiling = DbToGain(ceilingDb);
    auto toTarget = [&] { return DbToGain(loudnessDb - Loudness(sound)); };
    if (sound.loops) {
        Scale(sound, std::min(toTarget(), ceiling / Peak(sound)));
        return;
    }
    TrimAndFade(sound);
    // Limiting lowers the loudness, raising the gain raises the peaks: a few
    // rounds settle both.
    for (int round = 0; round < 8; ++round) {
        Scale(sound, toTarget());
        if (Peak(sound) <= ceiling) break;
        Limit(sound, ceiling * 0.97);
    }
    if (Peak(sound) > ceiling) Scale(sound, ceiling / Peak(sound));
}

}  // namespace pomki::soundgen
