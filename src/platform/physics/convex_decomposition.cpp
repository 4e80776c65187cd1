/*
 * Turns an outline into convex float polygons by one of two routes. A cleaned outline that is
 * already convex and small enough goes straight to ToPiece; any other is resolved into regions,
 * triangulated, and its triangles are joined by MergeConvex before ToPiece. Until then pieces are
 * lists of indices into a shared array of double-precision points, so neighbours can be matched by
 * corner number, and rounding to float comes last. Merging and ToPiece both rely on
 * counter-clockwise corners.
 */
#include "platform/physics/convex_decomposition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <unordered_map>

#include "platform/physics/polygon_outline.h"
#include "platform/physics/polygon_triangulation.h"

namespace pomki {
namespace {

using polygon::Point;

// Cross product of the edges a->b and b->c: positive for a left turn, negative for a right turn,
// zero when straight. (0,0), (1,0), (1,1) gives 1.
double Turn(Point a, Point b, Point c) {
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

double Length(Point a, Point b) {
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
}

// Convex and winding once round (a pentagram turns one way throughout, but twice).
bool IsConvexOutline(const polygon::Loop& loop) {
    const size_t n = loop.size();
    int sign = 0;
    double turning = 0;
    for (size_t i = 0; i < n; ++i) {
        Point a = loop[(i + n - 1) % n], b = loop[i], c = loop[(i + 1) % n];
        double t = Turn(a, b, c);
        int s = (t > 0) - (t < 0);
        // A straight corner or a change of direction ends the test; the outline then takes the
        // triangulation route.
        if (s == 0 || (sign != 0 && s != sign)) return false;
        sign = s;
        double dot = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
        turning += std::atan2(t, dot);
    }
    // The signed corner angles of a simple convex loop add up to one full turn either way: a
    // square has four of pi/2, a pentagram reaches 4 pi and fails.
    return std::abs(std::abs(turning) - 2 * std::numbers::pi) < 1e-6;
}

// Whether the corner at b keeps a merged piece convex; kEps lets a straight
// corner through (it is then dropped).
constexpr double kStraight = 1e-9;
// Dividing the cross product by both lengths would give the sine of the turn, so the tolerance is
// relative and works the same for tiny and huge outlines.
int CornerKind(Point a, Point b, Point c) {
    double t = Turn(a, b, c);
    double scale = Length(a, b) * Length(b, c);
    if (t > kStraight * scale) return 1;
    if (t >= -kStraight * scale) return 0;
    return -1;
}

// The union of two convex pieces across their shared edge a->b (b->a in q),
// when it is convex and small enough.
std::optional<std::vector<int>> MergeAcross(const std::vector<int>& p, const std::vector<int>& q,
                                            int a, int b, const std::vector<Point>& at) {
    // Joins p from b round to a with the corners of q strictly between a and b. With p = {0,1,2},
    // q = {0,2,3}, a = 2 and b = 0 this gives 0, 1, 2, 3.
    std::vector<int> merged;
    size_t pb = std::find(p.begin(), p.end(), b) - p.begin();
    for (size_t k = 0; k < p.size(); ++k) merged.push_back(p[(pb + k) % p.size()]);  // b ... a
    size_t qa = std::find(q.begin(), q.end(), a) - q.begin();
    for (size_t k = 1; k + 1 < q.size(); ++k) merged.push_back(q[(qa + k) % q.size()]);
    std::vector<int> sorted = merged;
    std::sort(sorted.begin(), sorted.end());
    // A corner met twice means the pieces share more than this one edge's ends, so the joined loop
    // would touch itself.
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return std::nullopt;

    std::vector<int> kept;
    const size_t n = merged.size();
    for (size_t k = 0; k < n; ++k) {
        int kind = CornerKind(at[merged[(k + n - 1) % n]], at[merged[k]], at[merged[(k + 1) % n]]);
        if (kind < 0) return std::nullopt;
        if (kind > 0) kept.push_back(merged[k]);
    }
    // The limit applies after straight corners are gone, so a union may pass even if its full
    // corner list was too long.
    if (kept.size() < 3 || kept.size() > b2_maxPolygonVertices) return std::nullopt;
    return kept;
}

// Hertel-Mehlhorn over the triangles: drop shared edges while the pieces on
// both sides still make one convex piece.
std::vector<std::vector<int>> MergeConvex(const polygon::Triangulation& tri) {
    // Each directed edge is mapped to the piece that holds it. As all pieces wind the same way,
    // the neighbour across a->b is the owner of b->a. Dropping a straight corner can leave an edge
    // with no exact reverse; the lookup then misses and no merge happens there.
    std::vector<std::vector<int>> pieces;
    for (const auto& t : tri.triangles) pieces.push_back({t[0], t[1], t[2]});
    std::vector<bool> alive(pieces.size(), true);
    // Looked up, never walked, so its order cannot leak into the result.
    std::unordered_map<std::uint64_t, int> owner;
    owner.reserve(pieces.size() * 3);
    auto key = [](int a, int b) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
               static_cast<std::uint32_t>(b);
    };
    auto claim = [&](int piece) {
        const auto& p = pieces[piece];
        for (size_t k = 0; k < p.size(); ++k) owner[key(p[k], p[(k + 1) % p.size()])] = piece;
    };
    auto release = [&](int piece) {
        const auto& p = pieces[piece];
        for (size_t k = 0; k < p.size(); ++k) {
            auto it = owner.find(key(p[k], p[(k + 1) % p.size()]));
            // Erase only an edge this piece still owns, in case another has claimed the same one
            // since.
            if (it != owner.end() && it->second == piece) owner.erase(it);
        }
    };
    for (size_t i = 0; i < pieces.size(); ++i) claim(static_cast<int>(i));

    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!alive[i]) continue;
        bool grew = true;
        while (grew) {
            grew = false;
            // A copy, because pieces[i] is replaced inside the loop that walks p.
            const std::vector<int> p = pieces[i];
            for (size_t k = 0; k < p.size() && !grew; ++k) {
                int a = p[k];
                int b = p[(k + 1) % p.size()];
                auto it = owner.find(key(b, a));
                if (it == owner.end() || it->second == static_cast<int>(i) || !alive[it->second])
                    continue;
                int j = it->second;
                auto merged = MergeAcross(p, pieces[j], a, b, tri.vertices);
                if (!merged) continue;
                // Both releases read the old corner lists, so they must come before pieces[i] is
                // overwritten. The shared edge goes with them, and claim then records the outer
                // edges under i. Each merge retires one piece, so the growing ends.
                release(static_cast<int>(i));
                release(j);
                alive[j] = false;
                pieces[i] = std::move(*merged);
                claim(static_cast<int>(i));
                grew = true;
            }
        }
    }
    std::vector<std::vector<int>> out;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (alive[i]) out.push_back(std::move(pieces[i]));
    return out;
}

float Cross(b2Vec2 a, b2Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Area lost by dropping corner k.
float CornerArea(const std::vector<b2Vec2>& v, size_t k) {
    // The cross product below is twice the triangle's area, which is enough because ToPiece only
    // compares two results.
    const b2Vec2& a = v[(k + v.size() - 1) % v.size()];
    const b2Vec2& c = v[(k + 1) % v.size()];
    return std::abs(Cross(v[k] - a, c - v[k]));
}

// The piece as floats, with no two corners close enough for
// b2PolygonShape::Set to weld (of such a pair the corner whose loss costs
// less area goes) and no straight or, after rounding, dented corner; or
// nothing when too little is left.
std::optional<ConvexPiece> ToPiece(const std::vector<int>& corners, const std::vector<Point>& at) {
    constexpr float kWeld = 0.5f * b2_linearSlop;
    std::vector<b2Vec2> v;
    v.reserve(corners.size());
    for (int c : corners) v.emplace_back(static_cast<float>(at[c].x), static_cast<float>(at[c].y));
    // Each pass removes at most one corner and starts over, since a removal gives both neighbours
    // new edges and can make them straight.
    for (bool changed = true; changed && v.size() >= 3;) {
        changed = false;
        for (size_t i = 0; i < v.size() && !changed; ++i) {
            // All pairs are compared, not just neighbours, because corners across a thin sliver
            // can also be too close.
            for (size_t j = i + 1; j < v.size() && !changed; ++j) {
                if (b2DistanceSquared(v[i], v[j]) >= kWeld * kWeld) continue;
                size_t drop = CornerArea(v, i) <= CornerArea(v, j) ? i : j;
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(drop));
                changed = true;
            }
        }
        // Runs only when no close pair was found, so neither edge here is near zero length. On a
        // clockwise piece every turn would count as a dent and the corners would be stripped away.
        for (size_t k = 0; k < v.size() && !changed && v.size() >= 3; ++k) {
            const b2Vec2& a = v[(k + v.size() - 1) % v.size()];
            const b2Vec2& c = v[(k + 1) % v.size()];
            b2Vec2 d1 = v[k] - a;
            b2Vec2 d2 = c - v[k];
            if (Cross(d1, d2) <= 1e-6f * d1.Length() * d2.Length()) {
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(k));
                changed = true;
            }
        }
    }
    if (v.size() < 3 || v.size() > b2_maxPolygonVertices) return std::nullopt;
    ConvexPiece piece;
    piece.count = static_cast<int>(v.size());
    std::copy(v.begin(), v.end(), piece.vertices.begin());
    if (piece.Area() < kMinPieceArea) return std::nullopt;
    return piece;
}

}  // namespace

// Shoelace sum with j one corner behind i, wrapping at the start. Counter-clockwise gives a
// positive area (a unit square sums to 2, halved to 1), clockwise a negative one, and no corners
// give 0.
float ConvexPiece::Area() const {
    float twice = 0;
    for (int i = 0, j = count - 1; i < count; j = i++) twice += Cross(vertices[j], vertices[i]);
    return twice / 2;
}

std::vector<ConvexPiece> DecomposePolygon(std::span<const b2Vec2> path) {
    polygon::Loop clean = polygon::CleanPath(path);
    if (clean.empty()) return {};
    std::vector<ConvexPiece> pieces;
    // A convex outline with too many corners for Box2D fails the size test and is split below like
    // a concave one.
    if (clean.size() <= b2_maxPolygonVertices && IsConvexOutline(clean)) {
        // IsConvexOutline accepts both directions, but ToPiece needs counter-clockwise.
        if (polygon::SignedArea(clean) < 0) std::reverse(clean.begin(), clean.end());
        std::vector<int> corners(clean.size());
        for (size_t i = 0; i < corners.size(); ++i) corners[i] = static_cast<int>(i);
        if (auto piece = ToPiece(corners, clean)) pieces.push_back(*piece);
        return pieces;
    }
    // A piece ToPiece turns down is left out on its own; the rest of its region is still returned.
    for (const polygon::Region& region : polygon::ResolveRegions(clean)) {
        polygon::Triangulation tri = polygon::Triangulate(region);
        for (const std::vector<int>& corners : MergeConvex(tri))
            if (auto piece = ToPiece(corners, tri.vertices)) pieces.push_back(*piece);
    }
    return pieces;
}

}  // namespace pomki
