// Cost of turning a drawn line's outline into convex pieces, paid once when
// the finger lifts. Strokes of a smooth curve and of a tight scribble that
// crosses itself over and over; one point per frame, as the game samples.

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/physics/convex_decomposition.h"

namespace {

// Circles at the points, bars at the midpoints; left side forwards, right
// side backwards, both corners kept at every bend.
std::vector<b2Vec2> Outline(const std::vector<b2Vec2>& stroke, float width) {
    std::vector<b2Vec2> q;
    for (size_t i = 0; i < stroke.size(); ++i) {
        if (i > 0) q.push_back(0.5f * (stroke[i - 1] + stroke[i]));
        q.push_back(stroke[i]);
    }
    auto offset = [width](b2Vec2 a, b2Vec2 b) {
        b2Vec2 d = b - a;
        float len = d.Length();
        return len <= 0.00001f ? b2Vec2(0, 0) : (width / 2 / len) * b2Vec2(-d.y, d.x);
    };
    std::vector<b2Vec2> path;
    for (size_t i = 1; i < q.size(); ++i) {
        b2Vec2 o = offset(q[i - 1], q[i]);
        path.push_back(q[i - 1] + o);
        path.push_back(q[i] + o);
    }
    for (size_t k = 0; k + 1 < q.size(); ++k) {
        b2Vec2 o = offset(q[q.size() - 1 - k], q[q.size() - 2 - k]);
        path.push_back(q[q.size() - 1 - k] + o);
        path.push_back(q[q.size() - 2 - k] + o);
    }
    return path;
}

std::vector<b2Vec2> Stroke(int points, float wander) {
    std::vector<b2Vec2> stroke;
    unsigned state = 7u;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<float>((state >> 8) & 0xFFFF) / 65535.0f;
    };
    b2Vec2 p(0, 0);
    float heading = 0.0f;
    for (int i = 0; i < points; ++i) {
        stroke.push_back(p);
        heading += (next() - 0.5f) * wander;
        p += (0.02f + 0.08f * next()) * b2Vec2(std::cos(heading), std::sin(heading));
    }
    return stroke;
}

}  // namespace

int main() {
    std::printf("%-28s %8s %8s %10s\n", "stroke", "points", "pieces", "median ms");
    struct Case {
        const char* name;
        int points;
        float wander;
    };
    for (const Case& c : {Case{"smooth, 1 s", 60, 0.3f}, Case{"smooth, 3 s", 180, 0.3f},
                          Case{"smooth, 6 s", 360, 0.3f}, Case{"scribble, 3 s", 180, 3.0f},
                          Case{"scribble, 6 s", 360, 3.0f}}) {
        std::vector<b2Vec2> path = Outline(Stroke(c.points, c.wander), 0.25f);
        std::vector<double> times;
        size_t pieces = 0;
        for (int round = 0; round < 21; ++round) {
            auto t0 = std::chrono::steady_clock::now();
            pieces = pomki::DecomposePolygon(path).size();
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
        }
        std::sort(times.begin(), times.end());
        std::printf("%-28s %8d %8zu %10.3f\n", c.name, c.points, pieces, times[times.size() / 2]);
    }
    return 0;
}
