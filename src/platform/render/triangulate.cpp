#include "platform/render/triangulate.h"

namespace pomki {

namespace {

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

void EarClip(std::span<const Vec2> pts, std::vector<int>& triangles) {
    const int n = static_cast<int>(pts.size());
    std::vector<int> prev(n), next(n);
    std::vector<char> reflex(n);
    for (int i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    auto isReflex = [&](int i) { return Cross(pts[i] - pts[prev[i]], pts[next[i]] - pts[i]) < 0; };
    for (int i = 0; i < n; ++i) reflex[i] = isReflex(i);

    // Only reflex corners can lie inside an ear, so only they are tested.
    auto isEar = [&](int i) {
        if (reflex[i]) return false;
        const int a = prev[i], c = next[i];
        for (int j = next[c]; j != a; j = next[j]) {
            if (reflex[j] && pts[j] != pts[a] && pts[j] != pts[i] && pts[j] != pts[c] &&
                InTriangle(pts[j], pts[a], pts[i], pts[c])) {
                return false;
            }
        }
        return true;
    };

    int left = n;
    int i = 0;
    int misses = 0;
    while (left > 3) {
        if (isEar(i) || misses >= left) {
            // A full round without an ear means the outline crosses itself; clipping anyway
            // still ends and covers roughly the right area.
            const int a = prev[i], c = next[i];
            triangles.insert(triangles.end(), {a, i, c});
            next[a] = c;
            prev[c] = a;
            --left;
            reflex[a] = isReflex(a);
            reflex[c] = isReflex(c);
            misses = 0;
            i = c;
        } else {
            ++misses;
            i = next[i];
        }
    }
    triangles.insert(triangles.end(), {prev[i], i, next[i]});
}

}  // namespace

float SignedArea(std::span<const Vec2> pts) {
    double sum = 0;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        sum += static_cast<double>(pts[j].x) * pts[i].y - static_cast<double>(pts[i].x) * pts[j].y;
    }
    return static_cast<float>(sum / 2);
}

bool IsConvex(std::span<const Vec2> pts) {
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
        if (Cross(b - a, c - b) < 0) return false;
    }
    return true;
}

void Triangulate(std::span<const Vec2> pts, std::vector<int>& triangles) {
    const int n = static_cast<int>(pts.size());
    if (n < 3) return;
    if (IsConvex(pts)) {
        // A strip zig-zagging between the two sides rather than a fan from one corner: SDL
        // walks the bounding box of every triangle, and a fan's triangles each reach across the
        // whole shape (a rounded panel's many edge points made dozens of them).
        int left = 0, right = n - 1;
        bool fromLeft = true;
        while (right - left >= 2) {
            if (fromLeft) {
                triangles.insert(triangles.end(), {left, left + 1, right});
                ++left;
            } else {
                triangles.insert(triangles.end(), {left, right - 1, right});
                --right;
            }
            fromLeft = !fromLeft;
        }
        return;
    }
    EarClip(pts, triangles);
}

}  // namespace pomki
