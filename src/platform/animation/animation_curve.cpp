/*
 * Evaluates a float curve from keys kept in strictly rising time order. The constructor and AddKey
 * both uphold that order, and Evaluate relies on it for its binary search and for dividing by the
 * gap between keys. Evaluate first has Wrap bring the time into the keys' range, then blends the
 * two keys around it.
 */
#include "platform/animation/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace pomki {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    // Stable sorting keeps keys of equal time in the order given, so the loop below drops the
    // later ones.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (const Keyframe& k : keys) {
        if (keys_.empty() || keys_.back().time != k.time) keys_.push_back(k);
    }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v1, 0, 0}});
    // With this slope on both inner tangents the cubic reduces to the line: Linear(0, 0, 2, 4) has
    // slope 2 and gives 2 at time 1.
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, 0, slope}, Keyframe{t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v1, 0, 0}});
    return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe{t0, value, 0, 0}, Keyframe{t1, value, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) return -1;
    auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

float AnimationCurve::Wrap(float time) const {
    float first = keys_.front().time;
    float last = keys_.back().time;
    float span = last - first;
    WrapMode mode = time < first ? preWrapMode : (time > last ? postWrapMode : WrapMode::Clamp);
    if (mode == WrapMode::Clamp || span <= 0) return std::clamp(time, first, last);
    if (mode == WrapMode::Loop) {
        // fmod keeps the sign of its first argument, hence the shift below: with keys from 1 to 3,
        // time 0 gives -1, then 1, and reads the curve at 2.
        float u = std::fmod(time - first, span);
        if (u < 0) u += span;
        return first + u;
    }
    // One period runs there and back: with keys from 0 to 2, time 3 gives u = 3 and reads at 1.
    float u = std::fmod(time - first, 2 * span);
    if (u < 0) u += 2 * span;
    return first + (u > span ? 2 * span - u : u);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
    float t = Wrap(time);
    // The segment [a, b] holding t; the last key ends the last segment.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float v, const Keyframe& k) { return v < k.time; });
    // Past this line next - 1 is valid too, since Wrap returns nothing earlier than the first key.
    if (next == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float dt = b.time - a.time;
    float s = (t - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace pomki
