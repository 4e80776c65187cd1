#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

namespace pomki::test {

// The outline a drawn line gets when the finger lifts: the stroke's pieces
// are a circle at every point and a bar at every midpoint; the outline runs
// along the left side of each piece-to-piece segment forwards, then along the
// right side backwards, keeping both corners at every bend (no mitre).
// Segments of zero length (the finger held still) get no offset.
inline std::vector<b2Vec2> StrokeOutline(const std::vector<b2Vec2>& stroke, float width) {
    std::vector<b2Vec2> q;
    for (size_t i = 0; i < stroke.size(); ++i) {
        if (i > 0) q.push_back(0.5f * (stroke[i - 1] + stroke[i]));
        q.push_back(stroke[i]);
    }
    auto offset = [width](b2Vec2 a, b2Vec2 b) {
        b2Vec2 d = b - a;
        float len = d.Length();
        if (len <= 0.00001f) return b2Vec2(0.0f, 0.0f);
        return (width / 2 / len) * b2Vec2(-d.y, d.x);
    };
    std::vector<b2Vec2> path;
    const size_t n = q.size();
    for (size_t i = 1; i < n; ++i) {
        b2Vec2 o = offset(q[i - 1], q[i]);
        path.push_back(q[i - 1] + o);
        path.push_back(q[i] + o);
    }
    for (size_t k = 0; k + 1 < n; ++k) {
        b2Vec2 a = q[n - 1 - k];
        b2Vec2 b = q[n - 2 - k];
        b2Vec2 o = offset(a, b);
        path.push_back(a + o);
        path.push_back(b + o);
    }
    return path;
}

// Winding number of a closed path about a point (the non-zero rule's measure).
inline int WindingNumber(const std::vector<b2Vec2>& path, double x, double y) {
    int w = 0;
    for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
        double ax = path[j].x, ay = path[j].y, bx = path[i].x, by = path[i].y;
        double side = (bx - ax) * (y - ay) - (x - ax) * (by - ay);
        if (ay <= y && y < by && side > 0) ++w;
        if (by <= y && y < ay && side < 0) --w;
    }
    return w;
}

inline double DistanceToSegment(double x, double y, b2Vec2 a, b2Vec2 b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

inline double DistanceToPath(const std::vector<b2Vec2>& path, double x, double y) {
    double best = INFINITY;
    for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++)
        best = std::fmin(best, DistanceToSegment(x, y, path[j], path[i]));
    return best;
}

}  // namespace pomki::test
