/*
 * Turns each shape into the points of its closed outline, appended after whatever `out` already
 * holds. AppendOutline picks the case through a visitor: circles go through the ellipse case,
 * while boxes and capsules share the rounded box, which gives either four plain corners or four
 * quarter arcs. ArcSegments takes the radius in pixels, so a curve gets more points as it is drawn
 * larger.
 */
#include "platform/render/shape.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace pomki {

namespace {

using mathf::kPi;

// SDL's software renderer places vertices on whole pixels, so finer flattening buys nothing.
constexpr float kTolerancePixels = 0.5f;

// Points of an arc from `from` to `to` radians, both ends included. Chords cut inside the arc, so
// the points sit a little outside it, by just enough that the polygon keeps the arc's area.
void AppendArc(Vec2 center, Vec2 radii, float from, float to, int segments,
               std::vector<Vec2>& out) {
    const float step = std::fabs(to - from) / static_cast<float>(segments);
    // A chord's triangle has the area r² sin(step) / 2 and its sector r² step / 2, so the root of
    // their ratio makes them equal. Eight segments of a full circle have a step of 0.785 and grow
    // by about 1.054. Tiny steps keep 1, which avoids 0 / 0.
    const float grow = step > 1e-4f ? std::sqrt(step / std::sin(step)) : 1.0f;
    radii = radii * grow;
    for (int i = 0; i <= segments; ++i) {
        const float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({center.x + radii.x * std::cos(t), center.y + radii.y * std::sin(t)});
    }
}

void AppendRoundedBox(Vec2 center, Vec2 size, float radius, float ppu, std::vector<Vec2>& out) {
    const Vec2 half = size * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    // The arc centres, relative to the box's: size 4 × 2 with radius 0.5 gives (1.5, 0.5).
    const Vec2 inner{half.x - r, half.y - r};
    // A corner under a twentieth of a pixel is left square; a plain Box, with radius 0, ends here
    // too.
    if (r * ppu < 0.05f) {
        out.push_back({center.x + half.x, center.y + half.y});
        out.push_back({center.x - half.x, center.y + half.y});
        out.push_back({center.x - half.x, center.y - half.y});
        out.push_back({center.x + half.x, center.y - half.y});
        return;
    }
    const int n = ArcSegments(r * ppu, kPi / 2);
    // Counter-clockwise from the upper right, so corner q matches the quarter turn starting at q ×
    // 90 degrees. The straight sides come from joining one arc's end to the next one's start.
    const Vec2 corners[4] = {
        {inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}, {inner.x, -inner.y}};
    for (int q = 0; q < 4; ++q) {
        const float start = static_cast<float>(q) * kPi / 2;
        AppendArc(center + corners[q], {r, r}, start, start + kPi / 2, n, out);
    }
}

void AppendHeart(Vec2 center, Vec2 size, float ppu, std::vector<Vec2>& out) {
    // The classic heart curve; its extent is x in [-16, 16], y in [-17, ~11.9].
    const int n = std::clamp(static_cast<int>(std::max(size.x, size.y) * ppu * 0.8f), 20, 160);
    // Earlier points in `out` belong to other outlines and must not be rescaled below.
    const size_t first = out.size();
    float minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < n; ++i) {
        // Starts at the notch between the lobes and moves toward +x, so this outline runs
        // clockwise, unlike the boxes.
        const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        const float s = std::sin(t);
        const float x = 16 * s * s * s;
        const float y =
            13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        out.push_back({x, y});
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // The height is measured from the sampled points, so they fill size.y exactly even when the
    // samples miss the curve's true extremes.
    const float midY = (minY + maxY) / 2;
    for (size_t i = first; i < out.size(); ++i) {
        out[i] = {center.x + out[i].x / 32 * size.x,
                  center.y + (out[i].y - midY) / (maxY - minY) * size.y};
    }
}

}  // namespace

int ArcSegments(float radiusPixels, float radians) {
    // Also keeps a zero radius out of the division below. A full circle this small gives 4
    // segments, a quarter 1.
    if (radiusPixels <= kTolerancePixels) return std::max(1, static_cast<int>(radians / 1.5f));
    // A chord over an angle s strays r (1 - cos(s / 2)) from its arc; this solves for s at the
    // tolerance. A radius of 10 pixels gives a step of about 0.635, so a full circle takes 10
    // segments.
    const float step = 2 * std::acos(1 - kTolerancePixels / radiusPixels);
    return std::clamp(static_cast<int>(std::ceil(radians / step)), 1, 256);
}

void AppendOutline(const Shape& shape, float ppu, std::vector<Vec2>& out) {
    struct Visitor {
        float ppu;
        std::vector<Vec2>& out;

        void operator()(const Circle& c) const { (*this)(Ellipse{c.center, {c.radius, c.radius}}); }
        void operator()(const Ellipse& e) const {
            const float r = std::max(std::fabs(e.radii.x), std::fabs(e.radii.y));
            const int n = std::max(8, ArcSegments(r * ppu, 2 * kPi));
            AppendArc(e.center, e.radii, 0, 2 * kPi, n, out);
            out.pop_back();  // the arc's end is its start
        }
        void operator()(const Box& b) const { AppendRoundedBox(b.center, b.size, 0, ppu, out); }
        void operator()(const RoundedBox& b) const {
            AppendRoundedBox(b.center, b.size, b.radius, ppu, out);
        }
        void operator()(const Capsule& c) const {
            AppendRoundedBox(c.center, c.size, std::min(c.size.x, c.size.y) / 2, ppu, out);
        }
        void operator()(const Heart& h) const { AppendHeart(h.center, h.size, ppu, out); }
        void operator()(const Star& s) const {
            const int tips = std::max(2, s.points);
            for (int i = 0; i < 2 * tips; ++i) {
                // Outer and inner points alternate, half a tip's spacing apart: 5 tips make 10
                // points, 36 degrees from one to the next.
                const float t = kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(tips);
                const float r = i % 2 == 0 ? s.outerRadius : s.innerRadius;
                out.push_back({s.center.x + r * std::cos(t), s.center.y + r * std::sin(t)});
            }
        }
        void operator()(const Polygon& p) const {
            out.insert(out.end(), p.points.begin(), p.points.end());
        }
    };
    std::visit(Visitor{ppu, out}, shape);
}

}  // namespace pomki
