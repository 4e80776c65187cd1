#pragma once

#include <vector>

namespace pomki {

// One key of a curve. Tangents are slopes (value per second) arriving at and
// leaving the key; an infinite tangent on either side of a segment holds the
// earlier key's value until the next key (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    constexpr bool operator==(const Keyframe&) const = default;
};

// What a curve does outside its keys: hold the end value, repeat, or go back
// and forth.
enum class WrapMode { Clamp, Loop, PingPong };

// A keyframed float-to-float curve: cubic Hermite between neighbouring keys
// using the keys' tangents. Authored in content (see curve_field.h) and
// evaluated by game code and animation clips.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys are put in time order; of keys at the same time the first stays.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends, steepest in the middle.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // 0 for a curve without keys; the only key's value for a single key.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // Inserts in time order; -1 (and no change) when a key has that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

  private:
    float Wrap(float time) const;
    std::vector<Keyframe> keys_;
};

}  // namespace pomki
