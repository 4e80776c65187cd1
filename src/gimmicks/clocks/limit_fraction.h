#pragma once

namespace pomki::clock_fraction {

// How far through the stage's time limit a clock stands. A stage without a positive
// limit has nothing to count: its clocks show the end at once instead of dividing by it.
inline float Of(float elapsed, float limit) {
    return limit > 0 ? elapsed / limit : 1.0f;
}

// The fraction after `delta` more seconds; without a positive limit, at least the end.
inline float Advance(float fraction, float delta, float limit) {
    if (limit > 0) return fraction + delta / limit;
    return fraction < 1.0f ? 1.0f : fraction;
}

}  // namespace pomki::clock_fraction
