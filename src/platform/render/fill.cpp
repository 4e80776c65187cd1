#include "platform/render/fill.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "platform/render/triangulate.h"

namespace pomki {

namespace {

// A point of the outline in both spaces: pixels place it, local coordinates colour it.
struct Corner {
    Vec2 px;
    Vec2 local;
};

// Rim edges longer than this are split: SDL walks the whole bounding box of every triangle, so a
// long slanted sliver costs far more than its few pixels.
constexpr float kMaxRimEdge = 48;
// Radial gradients are sampled at least this often along edges and between rings.
constexpr float kRadialStep = 10;

// Drops repeated points, and points where the outline runs straight on or doubles back; neither
// adds area, and both upset normals and ear clipping.
void Clean(std::vector<Corner>& c) {
    bool changed = true;
    while (changed && c.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < c.size() && c.size() >= 3;) {
            const size_t n = c.size();
            const Vec2 a = c[(i + n - 1) % n].px, b = c[i].px, d = c[(i + 1) % n].px;
            const Vec2 u = b - a, v = d - b;
            const float lu = Dot(u, u), lv = Dot(v, v);
            const bool repeated = lu < 1e-6f;
            const float cross = Cross(u, v);
            const bool straight = !repeated && lv >= 1e-6f && cross * cross <= 1e-8f * lu * lv;
            if (repeated || straight) {
                c.erase(c.begin() + static_cast<long>(i));
                changed = true;
            } else {
                ++i;
            }
        }
    }
}

// Adds points along edges where the paint needs them (a linear gradient's stops, a radial
// gradient's samples) and where an edge is too long for one rim piece.
// `kept` receives the places in the result of the corners it started with.
void Split(std::vector<Corner>& c, const Paint& paint, std::vector<int>& kept) {
    std::vector<Corner> out;
    out.reserve(c.size() * 2);
    kept.clear();
    std::vector<float> cuts;
    for (size_t i = 0; i < c.size(); ++i) {
        const Corner& a = c[i];
        const Corner& b = c[(i + 1) % c.size()];
        kept.push_back(static_cast<int>(out.size()));
        out.push_back(a);
        const float len = Distance(a.px, b.px);
        int pieces = static_cast<int>(std::ceil(len / kMaxRimEdge));
        if (paint.kind == Paint::Kind::Radial) {
            pieces = std::max(pieces, static_cast<int>(std::ceil(len / kRadialStep)));
        }
        cuts.clear();
        for (int k = 1; k < pieces; ++k) cuts.push_back(static_cast<float>(k) / pieces);
        if (paint.kind == Paint::Kind::Linear) {
            const float ta = paint.Parameter(a.local), tb = paint.Parameter(b.local);
            for (float stop : {0.0f, 1.0f}) {
                if ((ta - stop) * (tb - stop) < 0) cuts.push_back((stop - ta) / (tb - ta));
            }
            std::sort(cuts.begin(), cuts.end());
        }
        for (float f : cuts) out.push_back({Lerp(a.px, b.px, f), Lerp(a.local, b.local, f)});
    }
    c.swap(out);
}

// Half-pixel offset of each corner along its outward miter, for a counter-clockwise outline.
std::vector<Vec2> RimOffsets(const std::vector<Corner>& c) {
    const size_t n = c.size();
    std::vector<Vec2> off(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 e0 = Normalized(c[i].px - c[(i + n - 1) % n].px);
        const Vec2 e1 = Normalized(c[(i + 1) % n].px - c[i].px);
        const Vec2 n0{e0.y, -e0.x}, n1{e1.y, -e1.x};
        Vec2 m = (n0 + n1) * 0.5f;
        const float m2 = Dot(m, m);
        if (m2 > 1e-6f) {
            m = m / m2;  // length 1 / cos(half the turn)
            // A long miter at a sharp tip would spike out; at an inward corner (the heart's
            // notch) its inner end would reach back into the shape and fade the fill there.
            const float limit = Cross(e0, e1) >= 0 ? 4.0f : 1.0f;
            const float len = Length(m);
            if (len > limit) m = m * (limit / len);
        } else {
            m = n1;
        }
        off[i] = m * 0.5f;
    }
    return off;
}

// Whether every edge of the outline faces `p` from at least a pixel away: then straight spokes
// from p reach each corner without leaving the shape.
bool SeesAllEdges(const std::vector<Corner>& c, Vec2 p) {
    for (size_t i = 0; i < c.size(); ++i) {
        const Vec2 a = c[i].px, b = c[(i + 1) % c.size()].px;
        if (Cross(b - a, p - a) < Distance(a, b)) return false;
    }
    return true;
}

Vec2 Centroid(const std::vector<Corner>& c) {
    double cx = 0, cy = 0, area = 0;
    for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
        const double w =
            static_cast<double>(c[j].px.x) * c[i].px.y - static_cast<double>(c[i].px.x) * c[j].px.y;
        area += w;
        cx += (c[j].px.x + c[i].px.x) * w;
        cy += (c[j].px.y + c[i].px.y) * w;
    }
    return {static_cast<float>(cx / (3 * area)), static_cast<float>(cy / (3 * area))};
}

// Interior of a radial gradient as a fan from its centre. Along each spoke the colour is linear
// in distance, which is just what vertex interpolation does, up to the gradient's radius; a
// vertex where the spoke crosses it keeps the ramp exact, and beyond it the colour holds.
// `innerBase` is where the rim's inner corners start in the mesh.
void RadialFan(const std::vector<Corner>& c, const std::vector<Vec2>& inner, Vec2 center,
               const Paint& paint, int innerBase, Mesh& out) {
    const int n = static_cast<int>(c.size());
    const int hub = out.AddVertex(center, paint.At(paint.start));
    std::vector<int> ring(n);
    for (int i = 0; i < n; ++i) {
        const float t = paint.Parameter(c[i].local);
        ring[i] =
            t > 1.001f ? out.AddVertex(Lerp(center, inner[i], 1 / t), paint.to) : innerBase + i;
    }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        out.AddTriangle(hub, ring[i], ring[j]);
        if (ring[i] != innerBase + i || ring[j] != innerBase + j) {
            out.AddQuad(ring[i], innerBase + i, innerBase + j, ring[j]);
        }
    }
}

// Interior of a radial gradient whose centre cannot see the whole outline: rings shrinking toward
// `hub` (a point that can) sample the colour along every spoke.
void RadialRings(const std::vector<Corner>& c, const std::vector<Vec2>& inner, Vec2 hub,
                 Vec2 localHub, const Paint& paint, float pixelScale, int innerBase, Mesh& out) {
    const int n = static_cast<int>(c.size());
    float reach = 0;
    for (Vec2 p : inner) reach = std::max(reach, Distance(p, hub));
    const float step = std::clamp(paint.radius * pixelScale / 6, 1.0f, kRadialStep);
    const int rings = std::clamp(static_cast<int>(std::ceil(reach / step)), 1, 32);
    const int center = out.AddVertex(hub, paint.At(localHub));
    int previous = -1;  // first index of the ring inside the current one
    for (int k = 1; k <= rings; ++k) {
        int ring = innerBase;
        if (k < rings) {
            const float f = static_cast<float>(k) / rings;
            ring = static_cast<int>(out.vertices.size());
            for (int i = 0; i < n; ++i) {
                const Vec2 local = Lerp(localHub, c[i].local, f);
                out.AddVertex(Lerp(hub, inner[i], f), paint.At(local));
            }
        }
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            if (previous < 0) {
                out.AddTriangle(center, ring + i, ring + j);
            } else {
                out.AddQuad(previous + i, ring + i, ring + j, previous + j);
            }
        }
        previous = ring;
    }
}

// Cuts triangles along the lines where a linear gradient reaches its stops: past them the colour
// is constant, which vertex interpolation across the stop would miss.
void SplitAtStops(const Paint& paint, std::vector<Corner>& verts, std::vector<int>& tris) {
    std::vector<int> kept;
    std::vector<int> pos, neg;
    for (float stop : {0.0f, 1.0f}) {
        std::map<std::pair<int, int>, int> cuts;
        auto side = [&](int v) { return paint.Parameter(verts[v].local) - stop; };
        auto cut = [&](int a, int b) {
            if (a > b) std::swap(a, b);
            auto [it, fresh] = cuts.try_emplace({a, b}, 0);
            if (fresh) {
                const float sa = side(a), sb = side(b);
                const float f = sa / (sa - sb);
                verts.push_back(
                    {Lerp(verts[a].px, verts[b].px, f), Lerp(verts[a].local, verts[b].local, f)});
                it->second = static_cast<int>(verts.size()) - 1;
            }
            return it->second;
        };
        kept.clear();
        for (size_t t = 0; t < tris.size(); t += 3) {
            const int v[3] = {tris[t], tris[t + 1], tris[t + 2]};
            float s[3];
            bool above = false, below = false;
            for (int k = 0; k < 3; ++k) {
                s[k] = side(v[k]);
                if (std::fabs(s[k]) < 1e-6f) s[k] = 0;
                above |= s[k] > 0;
                below |= s[k] < 0;
            }
            if (!above || !below) {
                kept.insert(kept.end(), v, v + 3);
                continue;
            }
            pos.clear();
            neg.clear();
            for (int k = 0; k < 3; ++k) {
                const int l = (k + 1) % 3;
                if (s[k] >= 0) pos.push_back(v[k]);
                if (s[k] <= 0) neg.push_back(v[k]);
                if (s[k] * s[l] < 0) {
                    const int x = cut(v[k], v[l]);
                    pos.push_back(x);
                    neg.push_back(x);
                }
            }
            for (const auto* part : {&pos, &neg}) {
                for (size_t k = 1; k + 1 < part->size(); ++k) {
                    kept.insert(kept.end(), {(*part)[0], (*part)[k], (*part)[k + 1]});
                }
            }
        }
        tris.swap(kept);
    }
}

// Whether the four corners are an upright rectangle on the target (a box that is not turned).
bool IsUprightRectangle(const std::vector<Corner>& c, const std::vector<int>& corners) {
    if (corners.size() != 4) return false;
    for (size_t k = 0; k < 4; ++k) {
        const Vec2 a = c[static_cast<size_t>(corners[k])].px;
        const Vec2 b = c[static_cast<size_t>(corners[(k + 1) % 4])].px;
        if (a.x != b.x && a.y != b.y) return false;
    }
    return true;
}

}  // namespace

void FillOutline(std::span<const Vec2> outline, const Paint& paint, const Affine& toPixels,
                 Mesh& out) {
    std::vector<Corner> c;
    c.reserve(outline.size());
    for (Vec2 p : outline) c.push_back({toPixels.Apply(p), p});
    Clean(c);
    if (c.size() < 3) return;
    {
        std::vector<Vec2> px(c.size());
        for (size_t i = 0; i < c.size(); ++i) px[i] = c[i].px;
        const float area = SignedArea(px);
        if (std::fabs(area) < 1e-2f) return;
        if (area < 0) std::reverse(c.begin(), c.end());
    }
    std::vector<int> corners;
    Split(c, paint, corners);

    const int n = static_cast<int>(c.size());
    const std::vector<Vec2> off = RimOffsets(c);
    std::vector<Vec2> inner(n);
    const int base = static_cast<int>(out.vertices.size());
    for (int i = 0; i < n; ++i) {
        inner[i] = c[i].px - off[i];
        out.AddVertex(inner[i], paint.At(c[i].local));
    }
    for (int i = 0; i < n; ++i) {
        Rgba8 edge = paint.At(c[i].local);
        edge.a = 0;
        out.AddVertex(c[i].px + off[i], edge);
    }

    bool ringed = false;
    if (paint.kind == Paint::Kind::Radial) {
        const Vec2 center = toPixels.Apply(paint.start);
        if (SeesAllEdges(c, center)) {
            RadialFan(c, inner, center, paint, base, out);
            ringed = true;
        } else if (const Vec2 mid = Centroid(c); SeesAllEdges(c, mid)) {
            RadialRings(c, inner, mid, toPixels.Inverse().Apply(mid), paint,
                        toPixels.UniformScale(), base, out);
            ringed = true;
        }
    }
    if (!ringed) {
        std::vector<Vec2> px(n);
        for (int i = 0; i < n; ++i) px[i] = c[i].px;
        std::vector<int> tris;
        if (IsUprightRectangle(c, corners)) {
            // Two triangles over the inner corners: the points added along the edges lie
            // exactly on them, and a fan through those points would be slivers that SDL walks
            // across the whole box (a full-screen fader cost a frame's budget).
            const int* k = corners.data();
            tris = {k[0], k[1], k[2], k[0], k[2], k[3]};
        } else {
            Triangulate(px, tris);
        }
        // Interior corners are the rim's inner ones, so rim and interior share every edge.
        std::vector<Corner> verts(n);
        for (int i = 0; i < n; ++i) verts[i] = {inner[i], c[i].local};
        if (paint.kind == Paint::Kind::Linear) SplitAtStops(paint, verts, tris);
        const int extra = static_cast<int>(out.vertices.size());
        for (size_t i = n; i < verts.size(); ++i) {
            out.AddVertex(verts[i].px, paint.At(verts[i].local));
        }
        auto mapped = [&](int v) { return v < n ? base + v : extra + (v - n); };
        for (size_t t = 0; t < tris.size(); t += 3) {
            out.AddTriangle(mapped(tris[t]), mapped(tris[t + 1]), mapped(tris[t + 2]));
        }
    }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        out.AddQuad(base + i, base + n + i, base + n + j, base + j);
    }
}

void FillShape(const Shape& shape, const Paint& paint, const Affine& toPixels, Mesh& out) {
    std::vector<Vec2> outline;
    AppendOutline(shape, toPixels.UniformScale(), outline);
    FillOutline(outline, paint, toPixels, out);
}

}  // namespace pomki
