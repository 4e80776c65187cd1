#include "platform/physics/polygon_outline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace pomki::polygon {
namespace {

Point Add(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point Mul(Point a, double s) {
    return {a.x * s, a.y * s};
}
double Dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}
double Length(Point a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
double Dist(Point a, Point b) {
    return Length(Sub(a, b));
}

// Whether b adds nothing between a and c: it repeats a neighbour, lies on the
// straight run through them, or is the tip of a zero-width spike.
bool Redundant(Point a, Point b, Point c) {
    Point d1 = Sub(b, a);
    Point d2 = Sub(c, b);
    double l1 = Length(d1);
    double l2 = Length(d2);
    if (l1 <= kWeldDistance || l2 <= kWeldDistance) return true;
    return std::abs(Cross(d1, d2)) <= kStraightness * std::max(l1, l2);
}

Loop CleanLoop(const Loop& pts) {
    const double tol = kWeldDistance;
    Loop s;
    s.reserve(pts.size());
    for (const Point& p : pts) {
        s.push_back(p);
        for (;;) {
            size_t n = s.size();
            if (n >= 2 && Dist(s[n - 1], s[n - 2]) <= tol) {
                s.pop_back();
            } else if (n >= 3 && Redundant(s[n - 3], s[n - 2], s[n - 1])) {
                s.erase(s.end() - 2);
            } else {
                break;
            }
        }
    }
    // The loop closes on itself: settle the seam too.
    while (s.size() >= 3) {
        size_t n = s.size();
        if (Dist(s[n - 1], s[0]) <= tol || Redundant(s[n - 2], s[n - 1], s[0])) {
            s.pop_back();
        } else if (Redundant(s[n - 1], s[0], s[1])) {
            s.erase(s.begin());
        } else {
            break;
        }
    }
    if (s.size() < 3) s.clear();
    return s;
}

bool PointInLoop(Point p, const Loop& loop) {
    bool inside = false;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const Point& a = loop[i];
        const Point& b = loop[j];
        if ((a.y <= p.y) != (b.y <= p.y)) {
            double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x > p.x) inside = !inside;
        }
    }
    return inside;
}

struct Edge {
    int from = 0;
    int to = 0;
    int count = 1;  // how many times the path runs from -> to, net of runs back
};

// Uniform grid over edge bounds, so that crossings and ray tests look only
// at nearby edges: an outline of a long stroke has thousands of them.
class EdgeGrid {
  public:
    EdgeGrid(const std::vector<Point>& pts, const std::vector<Edge>& edges, double pad)
        : stamp_(edges.size(), 0) {
        double x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
        for (const Point& p : pts) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        minX_ = x0 - pad;
        minY_ = y0 - pad;
        double w = x1 - x0 + 2 * pad;
        double h = y1 - y0 + 2 * pad;
        double n = static_cast<double>(std::max<size_t>(edges.size(), 1));
        cell_ = std::max({std::sqrt(w * h / n), w / kMaxCells, h / kMaxCells, 1e-9});
        cols_ = std::min(kMaxCells, static_cast<int>(w / cell_) + 1);
        rows_ = std::min(kMaxCells, static_cast<int>(h / cell_) + 1);
        cells_.resize(static_cast<size_t>(cols_) * rows_);
        ranges_.resize(edges.size());
        for (size_t e = 0; e < edges.size(); ++e) {
            const Point& a = pts[edges[e].from];
            const Point& b = pts[edges[e].to];
            std::array<int, 4> r = {Col(std::min(a.x, b.x) - pad), Row(std::min(a.y, b.y) - pad),
                                    Col(std::max(a.x, b.x) + pad), Row(std::max(a.y, b.y) + pad)};
            ranges_[e] = r;
            for (int row = r[1]; row <= r[3]; ++row)
                for (int col = r[0]; col <= r[2]; ++col)
                    cells_[static_cast<size_t>(row) * cols_ + col].push_back(static_cast<int>(e));
        }
    }

    // Every pair of edges whose padded bounds share a cell, once.
    template <class F>
    void ForEachPair(F&& f) const {
        for (int row = 0; row < rows_; ++row) {
            for (int col = 0; col < cols_; ++col) {
                const std::vector<int>& list = cells_[static_cast<size_t>(row) * cols_ + col];
                for (size_t i = 0; i < list.size(); ++i) {
                    for (size_t j = i + 1; j < list.size(); ++j) {
                        const auto& a = ranges_[list[i]];
                        const auto& b = ranges_[list[j]];
                        // Test the pair only in the first cell both cover.
                        if (std::max(a[0], b[0]) != col || std::max(a[1], b[1]) != row) continue;
                        f(std::min(list[i], list[j]), std::max(list[i], list[j]));
                    }
                }
            }
        }
    }

    // Edges that may cross the ray from p towards +x (or +y), each once.
    template <class F>
    void ForEachAlongRay(Point p, bool towardsX, F&& f) const {
        ++now_;
        int col = Col(p.x);
        int row = Row(p.y);
        int steps = towardsX ? cols_ - col : rows_ - row;
        for (int k = 0; k < steps; ++k) {
            int c = towardsX ? col + k : col;
            int r = towardsX ? row : row + k;
            for (int e : cells_[static_cast<size_t>(r) * cols_ + c]) {
                if (stamp_[e] == now_) continue;
                stamp_[e] = now_;
                f(e);
            }
        }
    }

  private:
    static constexpr int kMaxCells = 512;
    int Col(double x) const {
        return std::clamp(static_cast<int>((x - minX_) / cell_), 0, cols_ - 1);
    }
    int Row(double y) const {
        return std::clamp(static_cast<int>((y - minY_) / cell_), 0, rows_ - 1);
    }

    double minX_ = 0, minY_ = 0, cell_ = 1;
    int cols_ = 1, rows_ = 1;
    std::vector<std::vector<int>> cells_;
    std::vector<std::array<int, 4>> ranges_;
    mutable std::vector<unsigned> stamp_;
    mutable unsigned now_ = 0;
};

struct Split {
    double t = 0;
    int point = 0;
};

// Where the path's edges meet each other away from their shared corners.
// Fills `splits` with the points each edge must be cut at (appending new
// crossing points to `pts`); returns whether any such meeting exists.
bool FindMeetings(std::vector<Point>& pts, const std::vector<Edge>& edges, double tol,
                  std::vector<std::vector<Split>>& splits) {
    const int n = static_cast<int>(edges.size());
    splits.assign(n, {});
    bool met = false;
    EdgeGrid grid(pts, edges, tol);
    grid.ForEachPair([&](int i, int j) {
        bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
        int shared = !adjacent ? -1 : (j == i + 1 ? edges[i].to : edges[i].from);
        const Edge& ei = edges[i];
        const Edge& ej = edges[j];
        bool found = false;
        // An end of one edge lying on the other: touching, a T, or a run
        // doubling back along itself.
        auto endOn = [&](int endPoint, double endT, int endEdge, const Edge& other, int otherEdge) {
            if (endPoint == shared) return;
            Point a = pts[other.from];
            Point d = Sub(pts[other.to], a);
            double len2 = Dot(d, d);
            double t = len2 > 0 ? std::clamp(Dot(Sub(pts[endPoint], a), d) / len2, 0.0, 1.0) : 0.0;
            if (Dist(pts[endPoint], Add(a, Mul(d, t))) > tol) return;
            splits[otherEdge].push_back({t, endPoint});
            splits[endEdge].push_back({endT, endPoint});
            found = true;
        };
        endOn(ej.from, 0, j, ei, i);
        endOn(ej.to, 1, j, ei, i);
        endOn(ei.from, 0, i, ej, j);
        endOn(ei.to, 1, i, ej, j);
        if (!found && !adjacent) {
            Point p = pts[ei.from];
            Point r = Sub(pts[ei.to], p);
            Point q = pts[ej.from];
            Point s = Sub(pts[ej.to], q);
            double denom = Cross(r, s);
            if (denom != 0) {
                double t = Cross(Sub(q, p), s) / denom;
                double u = Cross(Sub(q, p), r) / denom;
                if (t > 0 && t < 1 && u > 0 && u < 1) {
                    pts.push_back(Add(p, Mul(r, t)));
                    int point = static_cast<int>(pts.size()) - 1;
                    splits[i].push_back({t, point});
                    splits[j].push_back({u, point});
                    found = true;
                }
            }
        }
        met = met || found;
    });
    return met;
}

// Points within `tol` of each other become one; each maps to the lowest index
// of its cluster, so original corners win over computed crossings.
std::vector<int> Cluster(const std::vector<Point>& pts, double tol) {
    std::vector<int> parent(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) parent[i] = static_cast<int>(i);
    auto find = [&](int i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    std::vector<int> order(pts.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return pts[a].x != pts[b].x ? pts[a].x < pts[b].x : a < b; });
    for (size_t i = 0; i < order.size(); ++i) {
        for (size_t j = i + 1; j < order.size() && pts[order[j]].x - pts[order[i]].x <= tol; ++j) {
            if (Dist(pts[order[i]], pts[order[j]]) > tol) continue;
            int a = find(order[i]);
            int b = find(order[j]);
            if (a != b) parent[std::max(a, b)] = std::min(a, b);
        }
    }
    std::vector<int> rep(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) rep[i] = find(static_cast<int>(i));
    return rep;
}

// Winding number just left and right of an edge. The ray starts at the
// edge's midpoint and runs along whichever axis crosses the edge more
// squarely; the half-open test keeps rays through vertices honest.
std::pair<int, int> SideWindings(const std::vector<Point>& pts, const std::vector<Edge>& edges,
                                 const EdgeGrid& grid, int self) {
    const Edge& e = edges[self];
    Point d = Sub(pts[e.to], pts[e.from]);
    Point m = Mul(Add(pts[e.from], pts[e.to]), 0.5);
    bool alongX = std::abs(d.y) >= std::abs(d.x);
    // The +y ray is the +x ray in a frame turned a quarter clockwise.
    auto frame = [alongX](Point p) { return alongX ? p : Point{p.y, -p.x}; };
    Point fm = frame(m);
    int w = 0;
    grid.ForEachAlongRay(m, alongX, [&](int f) {
        if (f == self) return;
        Point a = frame(pts[edges[f].from]);
        Point b = frame(pts[edges[f].to]);
        bool up = a.y <= fm.y && fm.y < b.y;
        bool down = b.y <= fm.y && fm.y < a.y;
        if (!up && !down) return;
        double x = a.x + (fm.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x > fm.x) w += up ? edges[f].count : -edges[f].count;
    });
    // The ray from the point just before the edge crosses it; from the point
    // just past it, not. Which of those is the left depends on the direction.
    double upness = frame(d).y;
    if (upness > 0) return {w + e.count, w};
    return {w, w - e.count};
}

// Winding numbers left and right of every edge. Along a chain of edges
// through corners where nothing else meets, they cannot change, so one ray
// per chain does: a long stroke's outline is a few long chains.
std::vector<std::pair<int, int>> ChainWindings(const std::vector<Point>& pts,
                                               const std::vector<Edge>& edges) {
    std::vector<std::vector<int>> at(pts.size());
    for (size_t e = 0; e < edges.size(); ++e) {
        at[edges[e].from].push_back(static_cast<int>(e));
        at[edges[e].to].push_back(static_cast<int>(e));
    }
    EdgeGrid grid(pts, edges, 0);
    std::vector<std::pair<int, int>> sides(edges.size());
    std::vector<bool> done(edges.size(), false);
    for (size_t start = 0; start < edges.size(); ++start) {
        if (done[start]) continue;
        std::pair<int, int> lr = SideWindings(pts, edges, grid, static_cast<int>(start));
        sides[start] = lr;
        done[start] = true;
        // Walk both ways from the edge. Left and right are taken along the
        // walk, and swap for an edge that runs against it.
        auto swapped = [](std::pair<int, int> p) { return std::pair<int, int>{p.second, p.first}; };
        for (int dir = 0; dir < 2; ++dir) {
            std::pair<int, int> walk = dir == 0 ? lr : swapped(lr);
            int e = static_cast<int>(start);
            int v = dir == 0 ? edges[e].to : edges[e].from;
            while (at[v].size() == 2) {
                int next = at[v][0] == e ? at[v][1] : at[v][0];
                if (done[next]) break;
                bool along = edges[next].from == v;
                sides[next] = along ? walk : swapped(walk);
                done[next] = true;
                e = next;
                v = along ? edges[next].to : edges[next].from;
            }
        }
    }
    return sides;
}

// The loop that keeps filled area on its left, leaving each vertex by the
// first boundary edge clockwise from the way it came in: where two pieces
// touch at a corner each is traced on its own.
std::vector<Loop> TraceBoundary(const std::vector<Point>& pts, const std::vector<Edge>& boundary) {
    std::vector<std::vector<int>> out(pts.size());
    for (size_t e = 0; e < boundary.size(); ++e)
        out[boundary[e].from].push_back(static_cast<int>(e));
    std::vector<bool> used(boundary.size(), false);
    std::vector<Loop> loops;
    for (size_t start = 0; start < boundary.size(); ++start) {
        if (used[start]) continue;
        Loop loop;
        int e = static_cast<int>(start);
        bool closed = false;
        while (!used[e]) {
            used[e] = true;
            loop.push_back(pts[boundary[e].from]);
            int v = boundary[e].to;
            Point back = Sub(pts[boundary[e].from], pts[v]);
            int next = -1;
            double best = 0;
            for (int candidate : out[v]) {
                Point dir = Sub(pts[boundary[candidate].to], pts[v]);
                double turn = -std::atan2(Cross(back, dir), Dot(back, dir));
                if (turn <= 0) turn += 2 * std::numbers::pi;
                if (next < 0 || turn < best) {
                    next = candidate;
                    best = turn;
                }
            }
            if (next < 0) break;
            if (next == static_cast<int>(start)) {
                closed = true;
                break;
            }
            e = next;
        }
        if (closed) loops.push_back(std::move(loop));
    }
    return loops;
}

}  // namespace

double SignedArea(const Loop& loop) {
    double twice = 0;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
        twice += Cross(loop[j], loop[i]);
    return twice / 2;
}

Loop CleanPath(std::span<const b2Vec2> path) {
    Loop pts;
    pts.reserve(path.size());
    for (const b2Vec2& p : path) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
        pts.push_back({p.x, p.y});
    }
    return CleanLoop(pts);
}

std::vector<Region> ResolveRegions(const Loop& path) {
    if (path.size() < 3) return {};
    const double tol = kMeetDistance;
    const double minArea = kWeldDistance * kWeldDistance;
    std::vector<Point> pts = path;
    const int n = static_cast<int>(path.size());
    std::vector<Edge> pathEdges(n);
    for (int i = 0; i < n; ++i) pathEdges[i] = {i, (i + 1) % n, 1};

    std::vector<std::vector<Split>> splits;
    if (!FindMeetings(pts, pathEdges, tol, splits)) {
        // A simple polygon: only its direction may need turning.
        double area = SignedArea(path);
        if (std::abs(area) < minArea) return {};
        Region region{path, {}};
        if (area < 0) std::reverse(region.outer.begin(), region.outer.end());
        return {std::move(region)};
    }

    // Cut every edge where something meets it, merge coincident points, and
    // let runs in opposite directions along the same piece cancel.
    std::vector<int> rep = Cluster(pts, tol);
    struct Run {
        int lo, hi, count;
    };
    std::vector<Run> runs;
    for (int i = 0; i < n; ++i) {
        std::vector<Split>& list = splits[i];
        list.push_back({0, pathEdges[i].from});
        list.push_back({1, pathEdges[i].to});
        std::sort(list.begin(), list.end(), [](const Split& a, const Split& b) {
            return a.t != b.t ? a.t < b.t : a.point < b.point;
        });
        int prev = rep[list[0].point];
        for (size_t k = 1; k < list.size(); ++k) {
            int cur = rep[list[k].point];
            if (cur == prev) continue;
            runs.push_back(prev < cur ? Run{prev, cur, 1} : Run{cur, prev, -1});
            prev = cur;
        }
    }
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.lo != b.lo ? a.lo < b.lo : a.hi < b.hi; });
    std::vector<Edge> edges;
    for (size_t k = 0; k < runs.size();) {
        size_t end = k;
        int count = 0;
        for (; end < runs.size() && runs[end].lo == runs[k].lo && runs[end].hi == runs[k].hi; ++end)
            count += runs[end].count;
        if (count != 0) edges.push_back({runs[k].lo, runs[k].hi, count});
        k = end;
    }
    if (edges.empty()) return {};

    // Keep the edges with filled area on exactly one side, turned so that
    // it lies on their left.
    std::vector<std::pair<int, int>> sides = ChainWindings(pts, edges);
    std::vector<Edge> boundary;
    for (size_t e = 0; e < edges.size(); ++e) {
        auto [left, right] = sides[e];
        if ((left != 0) == (right != 0)) continue;
        if (left != 0) {
            boundary.push_back({edges[e].from, edges[e].to, 1});
        } else {
            boundary.push_back({edges[e].to, edges[e].from, 1});
        }
    }

    std::vector<Loop> outers;
    std::vector<Loop> holes;
    for (Loop& loop : TraceBoundary(pts, boundary)) {
        Loop clean = CleanLoop(loop);
        if (clean.empty()) continue;
        double area = SignedArea(clean);
        if (area >= minArea) {
            outers.push_back(std::move(clean));
        } else if (area <= -minArea) {
            holes.push_back(std::move(clean));
        }
    }

    std::vector<Region> regions(outers.size());
    std::vector<double> areas(outers.size());
    for (size_t i = 0; i < outers.size(); ++i) {
        areas[i] = SignedArea(outers[i]);
        regions[i].outer = std::move(outers[i]);
    }
    // A hole belongs to the smallest boundary around it. Hole and boundary
    // never cross, so one corner of the hole tells, as long as it is not a
    // corner the two share.
    for (Loop& hole : holes) {
        double holeArea = -SignedArea(hole);
        int owner = -1;
        for (size_t i = 0; i < regions.size(); ++i) {
            if (areas[i] <= holeArea) continue;
            const Loop& outer = regions[i].outer;
            auto probe = std::find_if(hole.begin(), hole.end(), [&](Point h) {
                return std::none_of(outer.begin(), outer.end(),
                                    [&](Point o) { return Dist(h, o) <= kWeldDistance; });
            });
            if (probe == hole.end() || !PointInLoop(*probe, outer)) continue;
            if (owner < 0 || areas[i] < areas[owner]) owner = static_cast<int>(i);
        }
        if (owner >= 0) regions[owner].holes.push_back(std::move(hole));
    }
    return regions;
}

}  // namespace pomki::polygon
