/*
 * Builds outlines and mixes them point by point. Resample and EllipseOutline return a requested
 * number of points, while ThickPath returns two for each path point, so its result needs Resample
 * before it can match the others. Blend pairs points purely by index, so the shapes given to it
 * should share count, direction and starting place.
 */
#include "platform/graphics/outline_morph.h"

#include <algorithm>
#include <cmath>

#include "platform/render/triangulate.h"

namespace pomki {

Outline Resample(std::span<const Vec2> closed, int count) {
    Outline out;
    if (closed.empty() || count <= 0) return out;
    std::vector<Vec2> ring(closed.begin(), closed.end());
    // Reversing from the second point turns a clockwise ring round while its first point stays
    // first.
    if (SignedArea(ring) < 0) std::reverse(ring.begin() + 1, ring.end());
    const size_t n = ring.size();
    float total = 0;
    for (size_t i = 0; i < n; ++i) total += Distance(ring[i], ring[(i + 1) % n]);
    if (total <= 0) return Outline(static_cast<size_t>(count), ring[0]);
    const float step = total / static_cast<float>(count);
    size_t edge = 0;
    float edgeStart = 0;  // distance along the ring where `edge` begins
    for (int k = 0; k < count; ++k) {
        const float at = step * static_cast<float>(k);
        float len = Distance(ring[edge], ring[(edge + 1) % n]);
        // Distances only grow with k, so edge never moves back and one walk serves all points. For
        // a unit square and count 8 the step is 0.5; k = 3 asks for 1.5, passes edge 0 and lands
        // halfway along edge 1. The bound on edge keeps rounding from walking past the last one.
        while (edgeStart + len < at && edge + 1 < n) {
            edgeStart += len;
            ++edge;
            len = Distance(ring[edge], ring[(edge + 1) % n]);
        }
        const float t = len > 0 ? (at - edgeStart) / len : 0;
        out.push_back(Lerp(ring[edge], ring[(edge + 1) % n], std::clamp(t, 0.0f, 1.0f)));
    }
    return out;
}

Outline ThickPath(std::span<const Vec2> path, float width) {
    Outline left, right;
    const size_t n = path.size();
    const float half = width / 2;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 in = i > 0 ? Normalized(path[i] - path[i - 1]) : Vec2{};
        const Vec2 out = i + 1 < n ? Normalized(path[i + 1] - path[i]) : Vec2{};
        Vec2 normal = Perp(Normalized(in + out));
        // Mitred so the stroke keeps its width round the bends.
        const float cosHalf = Dot(normal, Perp(i + 1 < n ? out : in));
        // A right-angle bend has cosHalf about 0.71, so reach is 1.41 times half. The floor of 0.3
        // limits spikes at sharp turns to 3.33 times half.
        const float reach = half / std::max(cosHalf, 0.3f);
        left.push_back(path[i] + normal * reach);
        right.push_back(path[i] - normal * reach);
    }
    // Right side forwards, then left side back: counter-clockwise for a path running to +x.
    Outline ring(right.begin(), right.end());
    ring.insert(ring.end(), left.rbegin(), left.rend());
    std::rotate(ring.begin(), ring.end() - 1, ring.end());  // start at the first point's left
    return ring;
}

Outline EllipseOutline(Vec2 center, Vec2 radii, int count) {
    Outline out;
    for (int i = 0; i < count; ++i) {
        // Starting at pi gives the leftmost point; count 4 continues with bottom, right and top, y
        // pointing up.
        const float a = 3.14159265f + 2 * 3.14159265f * static_cast<float>(i) / count;
        out.push_back({center.x + radii.x * std::cos(a), center.y + radii.y * std::sin(a)});
    }
    return out;
}

void Blend(const Outline& base, std::span<const Outline* const> targets,
           std::span<const float> weights, Outline& out) {
    // base is read again below, so out must be a different object from base and the targets.
    out = base;
    float sum = 0;
    for (float w : weights) sum += std::max(0.0f, w);
    // Two weights of 1 sum to 2, so each target counts for 0.71.
    const float scale = sum > 1 ? 1 / std::sqrt(sum) : 1;
    for (size_t t = 0; t < targets.size() && t < weights.size(); ++t) {
        const float w = std::max(0.0f, weights[t]) * scale;
        if (w == 0 || !targets[t]) continue;
        const Outline& target = *targets[t];
        for (size_t i = 0; i < out.size() && i < target.size(); ++i) {
            out[i] += (target[i] - base[i]) * w;
        }
    }
}

}  // namespace pomki
