/*
 * Covers a region with triangles by cutting convex corners off a ring. AddRing copies corners into
 * linked nodes, JoinHoles splices the holes into the boundary, and Clip walks the result, writing
 * triangles straight into the output. When a full turn finds nothing to cut, Clip tidies the ring,
 * then cures small crossings, then splits it and starts over on each half. The turn tests take the
 * filled side to lie left of the edges, so the boundary must run counter-clockwise and the holes
 * clockwise.
 */
#include "platform/physics/polygon_triangulation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pomki::polygon {
namespace {

bool Same(Point a, Point b) {
    return a.x == b.x && a.y == b.y;
}

// Points on an edge count as inside. The corners must run counter-clockwise; FindBridge, which
// can't tell their order beforehand, tries both.
bool InTriangle(Point p, Point a, Point b, Point c) {
    return Cross(Sub(b, a), Sub(p, a)) >= 0 && Cross(Sub(c, b), Sub(p, b)) >= 0 &&
           Cross(Sub(a, c), Sub(p, c)) >= 0;
}

int Sign(double v) {
    return (v > 0) - (v < 0);
}

// Only a bounding box test, so p must already be known to lie on the line through a and b.
bool OnSegment(Point p, Point a, Point b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsIntersect(Point p1, Point q1, Point p2, Point q2) {
    int o1 = Sign(Cross(Sub(q1, p1), Sub(p2, p1)));
    int o2 = Sign(Cross(Sub(q1, p1), Sub(q2, p1)));
    int o3 = Sign(Cross(Sub(q2, p2), Sub(p1, p2)));
    int o4 = Sign(Cross(Sub(q2, p2), Sub(q1, p2)));
    if (o1 != o2 && o3 != o4) return true;
    if (o1 == 0 && OnSegment(p2, p1, q1)) return true;
    if (o2 == 0 && OnSegment(q2, p1, q1)) return true;
    if (o3 == 0 && OnSegment(p1, p2, q2)) return true;
    if (o4 == 0 && OnSegment(q1, p2, q2)) return true;
    return false;
}

class EarClipper {
  public:
    explicit EarClipper(Triangulation& out) : out_(out) {}

    int AddRing(const Loop& loop) {
        int first = static_cast<int>(nodes_.size());
        int n = static_cast<int>(loop.size());
        for (int i = 0; i < n; ++i) {
            out_.vertices.push_back(loop[i]);
            int v = static_cast<int>(out_.vertices.size()) - 1;
            nodes_.push_back({v, first + (i + n - 1) % n, first + (i + 1) % n});
        }
        return first;
    }

    // Joins each hole to the boundary, rightmost hole first, so that every
    // bridge runs right from a hole to something already joined.
    void JoinHoles(int outer, const std::vector<Loop>& holes) {
        std::vector<int> rightmost;
        for (const Loop& hole : holes) {
            int head = AddRing(hole);
            int best = head;
            for (int p = Next(head); p != head; p = Next(p)) {
                Point a = P(p);
                Point b = P(best);
                if (a.x > b.x || (a.x == b.x && a.y > b.y)) best = p;
            }
            rightmost.push_back(best);
        }
        std::sort(rightmost.begin(), rightmost.end(), [&](int a, int b) {
            return P(a).x != P(b).x ? P(a).x > P(b).x : P(a).y > P(b).y;
        });
        for (int m : rightmost) {
            int bridge = FindBridge(m, outer);
            // The ring now runs from the bridge corner to m, round the hole to a copy of m, then
            // through a copy of the bridge corner. The outer node stays linked, so it still serves
            // as the start for the next hole and for Clip.
            if (bridge >= 0) Split(bridge, m);
        }
    }

    void Clip(int ear, int pass) {
        if (ear < 0) return;
        int stop = ear;
        // Two nodes left means nothing to cut. A square 0-1-2-3 entered at 0 gives (3,0,1), moves
        // on to 2, gives (1,2,3) and stops.
        while (Prev(ear) != Next(ear)) {
            int a = Prev(ear);
            int c = Next(ear);
            if (IsEar(ear)) {
                out_.triangles.push_back({V(a), V(ear), V(c)});
                Unlink(ear);
                // Skips c, so that cuts spread round the ring instead of fanning out from one
                // corner. The stop mark moves too, as corners refused earlier may be ears now.
                ear = Next(c);
                stop = ear;
                continue;
            }
            ear = c;
            if (ear != stop) continue;
            // A full turn without an ear: tidy up and retry, then untangle
            // small crossings, then cut the ring in two along a diagonal.
            if (pass == 0) {
                Clip(Filter(ear), 1);
            } else if (pass == 1) {
                Clip(CureLocalCrossings(Filter(ear)), 2);
            } else {
                SplitAndClip(ear);
            }
            return;
        }
    }

  private:
    // Bridges and cuts double a corner, so several nodes may share one vertex. Unlinked nodes stay
    // in the array, which keeps node numbers valid.
    struct Node {
        int v;
        int prev;
        int next;
    };

    Point P(int n) const { return out_.vertices[nodes_[n].v]; }
    int V(int n) const { return nodes_[n].v; }
    int Prev(int n) const { return nodes_[n].prev; }
    int Next(int n) const { return nodes_[n].next; }
    double Turn(int a, int b, int c) const { return Cross(Sub(P(b), P(a)), Sub(P(c), P(b))); }

    void Unlink(int n) {
        nodes_[Prev(n)].next = Next(n);
        nodes_[Next(n)].prev = Prev(n);
    }

    bool IsEar(int b) const {
        int a = Prev(b);
        int c = Next(b);
        if (Turn(a, b, c) <= 0) return false;
        Point pa = P(a), pb = P(b), pc = P(c);
        double x0 = std::min({pa.x, pb.x, pc.x}), x1 = std::max({pa.x, pb.x, pc.x});
        double y0 = std::min({pa.y, pb.y, pc.y}), y1 = std::max({pa.y, pb.y, pc.y});
        for (int p = Next(c); p != a; p = Next(p)) {
            Point pp = P(p);
            if (pp.x < x0 || pp.x > x1 || pp.y < y0 || pp.y > y1) continue;
            // Copies of the ear's own corners (bridge ends, touching points)
            // are not in the way; a convex corner alone never blocks an ear.
            if (Same(pp, pa) || Same(pp, pb) || Same(pp, pc)) continue;
            if (Turn(Prev(p), p, Next(p)) > 0) continue;
            if (InTriangle(pp, pa, pb, pc)) return false;
        }
        return true;
    }

    // Removes repeated and collinear corners; -1 when too few are left.
    int Filter(int start) {
        if (start < 0) return -1;
        int p = start;
        int end = start;
        for (;;) {
            if (Prev(p) == Next(p)) return -1;
            if (Same(P(p), P(Next(p))) || Turn(Prev(p), p, Next(p)) == 0) {
                int prev = Prev(p);
                Unlink(p);
                // Steps back, since dropping a corner can leave the one before it straight or
                // repeated. Moving the end mark as well demands a whole turn without a removal.
                p = end = prev;
                continue;
            }
            p = Next(p);
            if (p == end) return p;
        }
    }

    // The diagonal a-b leaves a into the filled side.
    bool LocallyInside(int a, int b) const {
        Point d = Sub(P(b), P(a));
        Point toNext = Sub(P(Next(a)), P(a));
        Point toPrev = Sub(P(Prev(a)), P(a));
        // A convex corner needs d strictly between its two edges; a reflex one only rules out the
        // wedge outside. With a at (0,0), next (1,0) and previous (0,1), d = (1,1) passes and
        // (-1,1) fails.
        if (Turn(Prev(a), a, Next(a)) >= 0) return Cross(toNext, d) > 0 && Cross(d, toPrev) > 0;
        return !(Cross(toPrev, d) >= 0 && Cross(d, toNext) >= 0);
    }

    int CureLocalCrossings(int start) {
        if (start < 0) return -1;
        int p = start;
        do {
            int a = Prev(p);
            int b = Next(Next(p));
            if (!Same(P(a), P(b)) && SegmentsIntersect(P(a), P(p), P(Next(p)), P(b)) &&
                LocallyInside(a, b) && LocallyInside(b, a)) {
                out_.triangles.push_back({V(a), V(p), V(b)});
                Unlink(Next(p));
                Unlink(p);
                // The start mark moves to b, since the old one may just have been unlinked and the
                // loop would then never meet it.
                p = start = b;
                if (Prev(p) == Next(p)) return -1;
            }
            p = Next(p);
        } while (p != start);
        return Filter(p);
    }

    bool CrossesRing(int a, int b) const {
        Point pa = P(a), pb = P(b);
        int p = a;
        do {
            int q = Next(p);
            Point pp = P(p), pq = P(q);
            // Edges that end at either end of the diagonal, or at a doubled copy of it, touch it
            // there without being in the way.
            if (!Same(pp, pa) && !Same(pp, pb) && !Same(pq, pa) && !Same(pq, pb) &&
                SegmentsIntersect(pp, pq, pa, pb))
                return true;
            p = q;
        } while (p != a);
        return false;
    }

    // Counts the edges crossed going right from the middle; an odd count is inside. LocallyInside
    // sees only the edges next to each end, so it can't settle this.
    bool MiddleInside(int a, int b) const {
        Point m{(P(a).x + P(b).x) / 2, (P(a).y + P(b).y) / 2};
        bool inside = false;
        int p = a;
        do {
            Point s = P(p), t = P(Next(p));
            if ((s.y > m.y) != (t.y > m.y) && t.y != s.y &&
                m.x < (t.x - s.x) * (m.y - s.y) / (t.y - s.y) + s.x)
                inside = !inside;
            p = Next(p);
        } while (p != a);
        return inside;
    }

    void SplitAndClip(int start) {
        int a = start;
        do {
            // b starts two past a and stops before a's predecessor, so both halves have fewer
            // corners than the ring and the recursion ends.
            for (int b = Next(Next(a)); b != Prev(a); b = Next(b)) {
                if (Same(P(a), P(b)) || CrossesRing(a, b) || !LocallyInside(a, b) ||
                    !LocallyInside(b, a) || !MiddleInside(a, b))
                    continue;
                int c = Split(a, b);
                Clip(Filter(a), 0);
                Clip(Filter(c), 0);
                return;
            }
            a = Next(a);
        } while (a != start);
        // No diagonal at all: what is left has no area worth a piece.
    }

    // Links a to b by a two-way cut; returns the copy of b on the far side.
    int Split(int a, int b) {
        // The same relinking does two jobs: corners of one ring give two rings, corners of two
        // rings give one. On ring 0-1-2-3, Split(0, 2) leaves 0-2-3 and 4-1-5, where 4 copies 0
        // and 5 copies 2.
        int a2 = static_cast<int>(nodes_.size());
        nodes_.push_back(nodes_[a]);
        int b2 = static_cast<int>(nodes_.size());
        nodes_.push_back(nodes_[b]);
        int an = Next(a);
        int bp = Prev(b);
        nodes_[a].next = b;
        nodes_[b].prev = a;
        nodes_[a2].next = an;
        nodes_[an].prev = a2;
        nodes_[b2].next = a2;
        nodes_[a2].prev = b2;
        nodes_[bp].next = b2;
        nodes_[b2].prev = bp;
        return b2;
    }

    // The boundary corner that the hole corner m can see along +x: an end of
    // the nearest edge the ray meets, or a corner in between that is closer
    // to the ray. A corner that a bridge has doubled is taken in the copy
    // whose wedge faces m.
    int FindBridge(int m, int outer) const {
        Point pm = P(m);
        double hitX = std::numeric_limits<double>::infinity();
        int hit = -1;
        int p = outer;
        do {
            int q = Next(p);
            Point a = P(p), b = P(q);
            // Filled area lies left of an upward edge, so the ray leaves
            // the filled side through one.
            if (a.y < b.y && a.y <= pm.y && pm.y <= b.y) {
                double x = a.x + (pm.y - a.y) * (b.x - a.x) / (b.y - a.y);
                if (x >= pm.x && x < hitX) {
                    hitX = x;
                    // A ray through a corner takes that corner, otherwise the end further right.
                    // From (0,1), the edge (4,0)-(6,4) is met at x = 4.5 and yields (6,4).
                    hit = pm.y == a.y ? p : pm.y == b.y ? q : (a.x > b.x ? p : q);
                }
            }
            p = q;
        } while (p != outer);
        if (hit < 0) return -1;

        Point pi{hitX, pm.y};
        Point ph = P(hit);
        int best = -1;
        double bestSlope = std::numeric_limits<double>::infinity();
        double bestDx = std::numeric_limits<double>::infinity();
        p = outer;
        do {
            Point v = P(p);
            double dx = v.x - pm.x;
            bool candidate = p == hit || Same(v, ph) ||
                             (dx > 0 && (InTriangle(v, pm, pi, ph) || InTriangle(v, pm, ph, pi)));
            if (candidate && dx > 0 && LocallyInside(p, m)) {
                // The corner at the smallest angle to the ray wins, as it could stand in the way
                // of a steeper bridge. On equal slopes the nearer one wins for the same reason.
                double slope = std::abs(v.y - pm.y) / dx;
                if (slope < bestSlope || (slope == bestSlope && dx < bestDx)) {
                    best = p;
                    bestSlope = slope;
                    bestDx = dx;
                }
            }
            p = Next(p);
        } while (p != outer);
        return best >= 0 ? best : hit;
    }

    Triangulation& out_;
    std::vector<Node> nodes_;
};

}  // namespace

Triangulation Triangulate(const Region& region) {
    Triangulation out;
    if (region.outer.size() < 3) return out;
    EarClipper clipper(out);
    int outer = clipper.AddRing(region.outer);
    // Has to come before Clip, which would otherwise fill the holes along with the boundary.
    clipper.JoinHoles(outer, region.holes);
    clipper.Clip(outer, 0);
    return out;
}

}  // namespace pomki::polygon
