#include "platform/render/software_rects.h"

#include <algorithm>

namespace pomki {

namespace {

struct Pair {
    int a, b, c, c2;  // as SDL names them: top-left, bottom-right, the third, the previous's third
};

// SDL's own test (SDL_render.c, the software geometry path), reproduced with its quirks so the
// guard always knows which triangle SDL pairs with which. Its texture coordinate range test is
// left out: every coordinate made here is within 0..1 and passes it.
bool SdlTakesAsRect(std::span<const SDL_Vertex> v, const int prev[3], const int cur[3],
                    Pair& pair) {
    int shared = 0;
    for (int j = 0; j < 3; ++j) {
        if (prev[j] == cur[0] || prev[j] == cur[1] || prev[j] == cur[2]) ++shared;
    }
    if (shared != 2) return false;
    const int k0 = cur[0], k1 = cur[1], k2 = cur[2];
    auto x = [&](int k) { return v[k].position.x; };
    auto y = [&](int k) { return v[k].position.y; };
    int a, b;
    if (x(k0) <= x(k1) && y(k0) <= y(k1)) {
        a = (x(k0) <= x(k2) && y(k0) <= y(k2)) ? k0 : k2;
    } else {
        a = (x(k1) <= x(k2) && y(k1) <= y(k2)) ? k1 : k2;
    }
    if (x(k0) >= x(k1) && y(k0) >= y(k1)) {
        b = (x(k0) >= x(k2) && y(k0) >= y(k2)) ? k0 : k2;
    } else {
        b = (x(k1) >= x(k2) && y(k1) >= y(k2)) ? k1 : k2;
    }
    const int c = (k0 != a && k0 != b) ? k0 : (k1 != a && k1 != b) ? k1 : k2;
    const int c2 = (prev[0] != a && prev[0] != b)   ? prev[0]
                   : (prev[1] != a && prev[1] != b) ? prev[1]
                                                    : prev[2];
    auto rightAngle = [&](int corner) {
        return (x(a) == x(corner) && y(b) == y(corner)) || (y(a) == y(corner) && x(b) == x(corner));
    };
    auto sameColor = [&](int k) {
        const SDL_Color& p = v[k].color;
        const SDL_Color& q = v[a].color;
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    };
    pair = {a, b, c, c2};
    return rightAngle(c) && rightAngle(c2) && sameColor(b) && sameColor(c) && sameColor(c2);
}

// Whether the rectangle SDL would copy is exactly what the two triangles cover, and for a
// texture, whether it is mapped upright and unflipped as the copy assumes.
bool IsTrueRect(std::span<const SDL_Vertex> v, const int prev[3], const Pair& p, bool textured) {
    const bool diagonalShared =
        std::count(prev, prev + 3, p.a) == 1 && std::count(prev, prev + 3, p.b) == 1;
    const SDL_FPoint& c = v[p.c].position;
    const SDL_FPoint& c2 = v[p.c2].position;
    if (!diagonalShared || (c.x == c2.x && c.y == c2.y)) return false;
    if (!textured) return true;
    const SDL_FPoint& ua = v[p.a].tex_coord;
    const SDL_FPoint& ub = v[p.b].tex_coord;
    if (!(ua.x < ub.x && ua.y < ub.y)) return false;
    for (int corner : {p.c, p.c2}) {
        const SDL_FPoint& pos = v[corner].position;
        const SDL_FPoint& uv = v[corner].tex_coord;
        const float expectU = pos.x == v[p.a].position.x ? ua.x : ub.x;
        const float expectV = pos.y == v[p.a].position.y ? ua.y : ub.y;
        if (uv.x != expectU || uv.y != expectV) return false;
    }
    return true;
}

}  // namespace

bool SdlPairsAsRect(std::span<const SDL_Vertex> vertices, const int prev[3], const int cur[3],
                    int& topLeft, int& bottomRight) {
    Pair pair{};
    if (!SdlTakesAsRect(vertices, prev, cur, pair)) return false;
    topLeft = pair.a;
    bottomRight = pair.b;
    return true;
}

void GuardSoftwareRects(std::span<const SDL_Vertex> vertices, std::span<const int> triangles,
                        bool textured, std::vector<int>& out) {
    out.clear();
    out.reserve(triangles.size() + triangles.size() / 8);
    bool havePrev = false;
    int prev[3] = {0, 0, 0};
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int cur[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
        Pair pair{};
        if (havePrev && SdlTakesAsRect(vertices, prev, cur, pair)) {
            if (IsTrueRect(vertices, prev, pair, textured)) {
                out.insert(out.end(), cur, cur + 3);
                havePrev = false;  // SDL starts afresh after a rectangle
                continue;
            }
            // Shares at most one corner with either neighbour, so pairs with neither.
            out.insert(out.end(), {cur[0], cur[0], cur[0]});
        }
        out.insert(out.end(), cur, cur + 3);
        std::copy(cur, cur + 3, prev);
        havePrev = true;
    }
}

}  // namespace pomki
