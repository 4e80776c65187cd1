/*
 * Thins a stroke to the points that shape it. KeptAt marks them for one tolerance, and
 * SimplifyStroke repeats it on the full stroke, with a larger tolerance each time, until few
 * enough remain.
 */
#include "line/stroke_simplifier.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pomki {
namespace {

// Distance from p to the segment a–b (to a when the segment has no length).
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float lengthSq = Vector2::Dot(ab, ab);
    float t = lengthSq > 0 ? Vector2::Dot(p - a, ab) / lengthSq : 0;
    // Past an end, the distance is to that end: for p (5, 3) and a segment (0, 0) to (4, 0), t
    // drops from 1.25 to 1.
    t = std::clamp(t, 0.0f, 1.0f);
    return (p - (a + ab * t)).magnitude();
}

std::vector<bool> KeptAt(std::span<const Vector2> stroke, float tolerance) {
    std::vector<bool> kept(stroke.size(), false);
    // Needs a stroke with at least one point.
    kept.front() = kept.back() = true;
    // An explicit stack: a scribble of thousands of points must not recurse as deep.
    std::vector<std::pair<size_t, size_t>> spans{{0, stroke.size() - 1}};
    while (!spans.empty()) {
        auto [first, last] = spans.back();
        spans.pop_back();
        float farthest = -1;
        size_t at = first;
        for (size_t i = first + 1; i < last; ++i) {
            float d = DistanceToSegment(stroke[i], stroke[first], stroke[last]);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        // With no inner points farthest stays -1, so the span ends here.
        if (farthest <= tolerance) continue;
        kept[at] = true;
        spans.push_back({first, at});
        spans.push_back({at, last});
    }
    return kept;
}

}  // namespace

std::vector<Vector2> SimplifyStroke(std::span<const Vector2> stroke, float tolerance,
                                    size_t maxPoints) {
    if (stroke.size() <= 2) return {stroke.begin(), stroke.end()};
    // Both ends are always kept, so a lower limit would loop forever.
    maxPoints = std::max<size_t>(maxPoints, 2);
    // Zero would stay zero when doubled.
    tolerance = std::max(tolerance, 1e-6f);
    for (;;) {
        std::vector<bool> kept = KeptAt(stroke, tolerance);
        if (static_cast<size_t>(std::count(kept.begin(), kept.end(), true)) <= maxPoints) {
            std::vector<Vector2> out;
            for (size_t i = 0; i < stroke.size(); ++i)
                if (kept[i]) out.push_back(stroke[i]);
            return out;
        }
        tolerance *= 2;
    }
}

}  // namespace pomki
