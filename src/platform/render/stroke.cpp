/*
 * Turns a polyline or a closed outline into quads in a mesh, with edges that fade out across one
 * pixel instead of ending hard. Stroke first has Prepare map the points to pixels, merge and thin
 * them, and note how far along each lies. Stroker then walks those nodes and lays down
 * cross-sections in order, from caps at open ends and joins between segments. Connect writes them
 * last, as four vertices each, and links neighbours with three quads. A line that shrinks to one
 * point bypasses this and becomes a filled circle or nothing.
 */
#include "platform/render/stroke.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/fill.h"

namespace pomki {

namespace {

using mathf::kPi;

// Points closer than this (pixels) are one point.
constexpr float kMergeDistance = 0.05f;
// Points within this distance (pixels) of a straight run are dropped.
constexpr float kSimplifyTolerance = 0.3f;

struct Node {
    Vec2 p;
    // Drives the taper and the colour gradient in Stroker::At.
    float along = 0;  // 0..1 by distance
};

// A cross-section of the stroke: left and right outer (transparent) and core (opaque) corners.
struct Section {
    Vec2 lo, lc, rc, ro;
    Rgba8 color;
};

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = Dot(ab, ab);
    // A zero-length segment gives t = 0, so the result is the distance to a; this happens when a
    // closed line's run spans back to its repeated first point.
    const float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
    return Distance(p, a + ab * t);
}

// Pixel positions with their fraction of the length, repeated points merged and straight runs
// reduced to their ends. A closed line comes back with its first point repeated at the end.
std::vector<Node> Prepare(std::span<const Vec2> points, bool closed, const Affine& toPixels,
                          float& lengthOut) {
    std::vector<Node> nodes;
    nodes.reserve(points.size() + 1);
    float length = 0;
    for (Vec2 q : points) {
        const Vec2 p = toPixels.Apply(q);
        if (!nodes.empty()) {
            const float d = Distance(nodes.back().p, p);
            // Measured from the last kept point, not the last input one, so a series of tiny steps
            // still adds a node once it has moved 0.05 pixels away.
            if (d < kMergeDistance) continue;
            length += d;
        }
        nodes.push_back({p, length});
    }
    if (closed) {
        // An outline that already repeats its first point loses the repeat here, or the closing
        // segment would have almost no length and no usable direction.
        if (nodes.size() > 1 && Distance(nodes.back().p, nodes.front().p) < kMergeDistance) {
            nodes.pop_back();
        }
        // An empty result tells Stroke to draw nothing; lengthOut is left as the caller set it.
        if (nodes.size() < 3) return {};
        length += Distance(nodes.back().p, nodes.front().p);
        nodes.push_back({nodes.front().p, length});
    }
    lengthOut = length;
    for (Node& n : nodes) n.along = length > 0 ? n.along / length : 0;
    if (nodes.size() <= 2) return nodes;

    std::vector<Node> kept{nodes.front()};
    size_t anchor = 0;
    for (size_t j = 2; j < nodes.size(); ++j) {
        // Each longer run rechecks all its inner points, so the cap keeps long straight lines from
        // costing quadratic time. With anchor 0, j = 33 breaks the run and node 32 is kept.
        bool straight = j - anchor <= 32;
        for (size_t k = anchor + 1; straight && k < j; ++k) {
            straight =
                DistanceToSegment(nodes[k].p, nodes[anchor].p, nodes[j].p) <= kSimplifyTolerance;
        }
        if (!straight) {
            // The run held up to j - 1, so that point ends it and starts the next.
            anchor = j - 1;
            kept.push_back(nodes[anchor]);
        }
    }
    kept.push_back(nodes.back());
    return kept;
}

// Good for one Run: sections_ is not cleared, so a second would emit the first's sections again.
// The style and mesh are held by reference and must outlive it.
class Stroker {
  public:
    Stroker(const LineStyle& style, float pixelScale, Mesh& out)
        : style_(style), scale_(pixelScale), out_(out) {}

    void Run(std::vector<Node>& nodes, bool closed) {
        if (closed) nodes.pop_back();  // the repeat of the first point
        const size_t n = nodes.size();
        // Thinning can leave a closed sliver with two nodes even though Prepare saw three; it is
        // not drawn.
        if (n < 2 || (closed && n < 3)) return;
        for (size_t i = 0; i < n; ++i) {
            if (!closed && i == 0) {
                StartCap(nodes[0], nodes[1]);
            } else if (!closed && i == n - 1) {
                EndCap(nodes[n - 2], nodes[n - 1]);
            } else {
                const Node& prev = nodes[(i + n - 1) % n];
                const Node& next = nodes[(i + 1) % n];
                Join(prev, nodes[i], next);
            }
        }
        Connect(closed);
    }

  private:
    struct Width {
        float core, outer;
        Rgba8 color;
    };

    // Core and outer lie half a pixel either side of the true edge: a width of 4 gives 1.5 and
    // 2.5. Below one pixel the line keeps the shape of width 1 and its colour fades instead, so
    // 0.4 gives 0 and 1 at 0.4 strength. Outer is thus at least 1, which Join relies on when
    // dividing by it.
    Width At(float along) const {
        const float w =
            (style_.startWidth + (style_.endWidth - style_.startWidth) * along) * scale_;
        Rgba8 color = Lerp(style_.startColor, style_.endColor, along);
        if (w < 1) color = Faded(color, std::max(w, 0.0f));
        const float half = std::max(w, 1.0f) / 2;
        return {half - 0.5f, half + 0.5f, color};
    }

    // The directions need not be unit length: a join passes longer ones to reach its corner. With
    // faded set the core corners become transparent too, which softens a butt end.
    void Add(Vec2 p, Vec2 left, Vec2 right, const Width& w, bool faded = false) {
        Rgba8 c = w.color;
        if (faded) c.a = 0;
        sections_.push_back(
            {p + left * w.outer, p + left * w.core, p + right * w.core, p + right * w.outer, c});
    }

    void StartCap(const Node& a, const Node& b) {
        const Width w = At(a.along);
        const Vec2 d = Normalized(b.p - a.p);
        const Vec2 n = Perp(d);
        if (style_.cap == LineCap::Butt) {
            // At most half the segment, so the two caps of a very short line meet in the middle
            // rather than cross.
            const float shift = std::min(0.5f, Distance(a.p, b.p) / 2);
            Add(a.p - d * 0.5f, n, -n, w, true);
            Add(a.p + d * shift, n, -n, w);
            return;
        }
        const int steps = ArcSegments(w.outer, kPi / 2);
        // Runs from the tip, where both sides point along -d and the section has no width, to the
        // full width at the node; Connect links sections in the order added.
        for (int k = steps; k >= 0; --k) {
            const float phi = kPi / 2 * static_cast<float>(k) / steps;
            const float cs = std::cos(phi), sn = std::sin(phi);
            Add(a.p, n * cs - d * sn, -n * cs - d * sn, w);
        }
    }

    void EndCap(const Node& a, const Node& b) {
        const Width w = At(b.along);
        const Vec2 d = Normalized(b.p - a.p);
        const Vec2 n = Perp(d);
        if (style_.cap == LineCap::Butt) {
            const float shift = std::min(0.5f, Distance(a.p, b.p) / 2);
            Add(b.p - d * shift, n, -n, w);
            Add(b.p + d * 0.5f, n, -n, w, true);
            return;
        }
        const int steps = ArcSegments(w.outer, kPi / 2);
        // The reverse of StartCap: full width first, closing to the tip.
        for (int k = 0; k <= steps; ++k) {
            const float phi = kPi / 2 * static_cast<float>(k) / steps;
            const float cs = std::cos(phi), sn = std::sin(phi);
            Add(b.p, n * cs + d * sn, -n * cs + d * sn, w);
        }
    }

    void Join(const Node& prev, const Node& at, const Node& next) {
        const Width w = At(at.along);
        const Vec2 d0 = Normalized(at.p - prev.p), d1 = Normalized(next.p - at.p);
        const Vec2 n0 = Perp(d0), n1 = Perp(d1);
        const float dot = std::clamp(Dot(d0, d1), -1.0f, 1.0f);
        const Vec2 sum = n0 + n1;
        // Turns under about 0.6 degrees need one section, whatever the join style.
        if (dot > 0.99995f) {
            const Vec2 m = Normalized(sum);
            Add(at.p, m, -m, w);
            return;
        }
        // Miter factor 1 / cos(half the turn); the inner corner may not reach past the shorter
        // neighbouring segment, or the stroke would fold over itself.
        const float factor = std::sqrt(2 / std::max(1 + dot, 1e-6f));
        const float shorter = std::min(Distance(prev.p, at.p), Distance(at.p, next.p));
        // Limits the inner corner's distance to the hypotenuse of outer and shorter: with outer 4
        // and shorter 3 the factor is 1.25, a distance of 5.
        const float innerLimit = std::sqrt(1 + (shorter / w.outer) * (shorter / w.outer));
        const bool leftTurn = Cross(d0, d1) > 0;
        // When the line doubles straight back the normals cancel and give no direction, so the
        // incoming one is used; either sign puts the inner corner behind the node and the outer
        // one ahead.
        const Vec2 miter = Dot(sum, sum) > 1e-6f ? Normalized(sum) : (leftTurn ? -d0 : d0);
        const Vec2 inner = (leftTurn ? miter : -miter) * std::min(factor, innerLimit);

        // A right angle has factor 1.41. Corners too sharp for the limit fall through and are
        // bevelled with a single step.
        if (style_.join == LineJoin::Miter && factor <= style_.miterLimit) {
            const Vec2 outer = (leftTurn ? -miter : miter) * factor;
            leftTurn ? Add(at.p, inner, outer, w) : Add(at.p, outer, inner, w);
            return;
        }
        // The outer side sweeps from the incoming segment's normal to the outgoing one's.
        const Vec2 from = leftTurn ? -n0 : n0;
        const float turn = std::acos(dot) * (leftTurn ? 1.0f : -1.0f);
        const int steps =
            style_.join == LineJoin::Round ? ArcSegments(w.outer, std::fabs(turn)) : 1;
        for (int k = 0; k <= steps; ++k) {
            const float phi = turn * static_cast<float>(k) / steps;
            const float cs = std::cos(phi), sn = std::sin(phi);
            const Vec2 outer{from.x * cs - from.y * sn, from.x * sn + from.y * cs};
            // The inner corner stays put while the outer one sweeps, making a fan. Left must be
            // passed first on both kinds of turn, or the quads to the next section would cross.
            leftTurn ? Add(at.p, inner, outer, w) : Add(at.p, outer, inner, w);
        }
    }

    void Connect(bool closed) {
        // The mesh may already hold other shapes, so indices count from its present end.
        const int base = static_cast<int>(out_.vertices.size());
        for (const Section& s : sections_) {
            Rgba8 edge = s.color;
            edge.a = 0;
            out_.AddVertex(s.lo, edge);
            out_.AddVertex(s.lc, s.color);
            out_.AddVertex(s.rc, s.color);
            out_.AddVertex(s.ro, edge);
        }
        const int count = static_cast<int>(sections_.size());
        const int links = closed ? count : count - 1;
        for (int i = 0; i < links; ++i) {
            // The remainder matters for closed lines: with three sections and base 0, the last
            // link joins vertices 8..11 back to 0..3.
            const int a = base + 4 * i, b = base + 4 * ((i + 1) % count);
            out_.AddQuad(a + 1, a + 2, b + 2, b + 1);  // core first: it is drawn unblended
            out_.AddQuad(a, a + 1, b + 1, b);
            out_.AddQuad(a + 2, a + 3, b + 3, b + 2);
        }
    }

    const LineStyle& style_;
    float scale_;
    Mesh& out_;
    std::vector<Section> sections_;
};

void Stroke(std::span<const Vec2> points, bool closed, const LineStyle& style,
            const Affine& toPixels, Mesh& out) {
    float length = 0;
    std::vector<Node> nodes = Prepare(points, closed, toPixels, length);
    if (nodes.empty()) return;
    if (nodes.size() == 1 || length < kMergeDistance) {
        // A dot: round caps make it a disc, butt caps leave nothing.
        if (style.cap == LineCap::Round && !closed) {
            const float w = std::max(style.startWidth, style.endWidth);
            // The node is already in pixels and FillShape applies toPixels itself, so the centre
            // goes back to the caller's units, which the width is still in.
            const Affine inverse = toPixels.Inverse();
            FillShape(Circle{inverse.Apply(nodes[0].p), w / 2}, Paint(style.startColor), toPixels,
                      out);
        }
        return;
    }
    Stroker(style, toPixels.UniformScale(), out).Run(nodes, closed);
}

}  // namespace

void StrokePolyline(std::span<const Vec2> points, const LineStyle& style, const Affine& toPixels,
                    Mesh& out) {
    Stroke(points, false, style, toPixels, out);
}

// The cap style has no effect here, as a closed line has no ends.
void StrokeClosed(std::span<const Vec2> outline, const LineStyle& style, const Affine& toPixels,
                  Mesh& out) {
    Stroke(outline, true, style, toPixels, out);
}

void StrokeShape(const Shape& shape, const LineStyle& style, const Affine& toPixels, Mesh& out) {
    std::vector<Vec2> outline;
    // The outline stays in the shape's own units, since Prepare applies toPixels later; applying
    // it here as well would transform the points twice.
    AppendOutline(shape, toPixels.UniformScale(), outline);
    StrokeClosed(outline, style, toPixels, out);
}

}  // namespace pomki
