/*
 * Keeps a map of touching shape pairs, fed by Box2D's callbacks, and turns it into one report per
 * step. BeginContact and EndContact maintain the pairs, Publish sorts them into the report's lists
 * and fixes where each solid pair's points go, and WorkOutPoints fills those places later from the
 * live contacts. Call BeginStep before the world step and Publish after it: in between, stepping_
 * tells EndContact that the old report is gone and needs no points read.
 */
#include "platform/physics/contact_buffer.h"

#include "platform/physics/box2d_convert.h"

#include <algorithm>

namespace pomki {
namespace {

// The lower slot fills the upper half, so keys sort by a's slot, then b's: Key(2, 9) comes before
// Key(3, 4).
std::uint64_t Key(std::uint32_t low, std::uint32_t high) {
    return (static_cast<std::uint64_t>(low) << 32) | high;
}

}  // namespace

void ContactReport::Clear() {
    begins.clear();
    stays.clear();
    ends.clear();
    triggerEnters.clear();
    triggerStays.clear();
    triggerExits.clear();
    points.clear();
    workedOut.clear();
}

int ContactBuffer::WritePoints(const b2Contact& contact, bool seenFromA, ContactPoint* out) {
    const b2Manifold* manifold = contact.GetManifold();
    // Box2D leaves the world manifold unset when there are no points, so nothing below may read
    // it.
    if (manifold->pointCount == 0) return 0;
    b2WorldManifold world;
    contact.GetWorldManifold(&world);
    // Box2D's normal runs from fixture A to fixture B.
    b2Vec2 normal = seenFromA ? -world.normal : world.normal;
    for (int i = 0; i < manifold->pointCount; ++i) {
        const b2ManifoldPoint& mp = manifold->points[i];
        out[i] = {FromB2(world.points[i]), FromB2(normal), world.separations[i], mp.normalImpulse,
                  mp.tangentImpulse};
    }
    return manifold->pointCount;
}

void ContactBuffer::AppendPoints(const b2Contact& contact, bool seenFromA,
                                 std::vector<ContactPoint>& out) {
    size_t at = out.size();
    // Grow first: resizing can move the storage, so the write pointer is taken afterwards.
    out.resize(at + static_cast<size_t>(contact.GetManifold()->pointCount));
    WritePoints(contact, seenFromA, out.data() + at);
}

void ContactBuffer::WorkOutPoints(std::uint32_t origin, std::span<ContactPoint> out) const {
    const Origin& o = origins_[origin];
    ContactPoint* at = out.data();
    // Sources come in the order Publish counted them, so the writes fill the pair's room exactly
    // while the manifolds are unchanged.
    for (std::uint32_t i = 0; i < o.sourceCount; ++i) {
        const Source& s = sources_[o.firstSource + i];
        at += WritePoints(*s.contact, s.seenFromA, at);
    }
}

void ContactBuffer::SettlePoints() {
    if (settled_) return;
    settled_ = true;
    for (std::uint32_t i = 0; i < origins_.size(); ++i) {
        const Origin& o = origins_[i];
        if (report_.workedOut[i] || o.pointCount == 0) continue;
        WorkOutPoints(i,
                      std::span<ContactPoint>(report_.points).subspan(o.firstPoint, o.pointCount));
        report_.workedOut[i] = 1;
    }
}

void ContactBuffer::BeginContact(b2Contact* contact) {
    const b2Fixture& fa = *contact->GetFixtureA();
    const b2Fixture& fb = *contact->GetFixtureB();
    std::uint32_t ia = ShapeIndexOf(fa);
    std::uint32_t ib = ShapeIndexOf(fb);
    // Two fixtures of one shape touching each other are no pair.
    if (ia == ib) return;
    bool aFirst = ia < ib;
    // Box2D may pass the fixtures either way round. With slot 7 on fixture A and 3 on B the key is
    // (3, 7) and side a comes from fb.
    auto [it, fresh] = pairs_.try_emplace(aFirst ? Key(ia, ib) : Key(ib, ia));
    Pair& pair = it->second;
    if (fresh) {
        pair.a = sideOf_(aFirst ? fa : fb);
        pair.b = sideOf_(aFirst ? fb : fa);
        pair.trigger = fa.IsSensor() || fb.IsSensor();
    }
    pair.touching.push_back(contact);
}

void ContactBuffer::EndContact(b2Contact* contact) {
    // Between steps a contact ends because something is destroyed or disabled:
    // the report's points are read before it goes.
    if (!stepping_) SettlePoints();
    std::uint32_t ia = ShapeIndexOf(*contact->GetFixtureA());
    std::uint32_t ib = ShapeIndexOf(*contact->GetFixtureB());
    auto it = pairs_.find(ia < ib ? Key(ia, ib) : Key(ib, ia));
    if (it == pairs_.end()) return;
    Pair& pair = it->second;
    auto c = std::find(pair.touching.begin(), pair.touching.end(), contact);
    if (c != pair.touching.end()) pair.touching.erase(c);
    // Shapes made of several fixtures stop touching only when the last contact between them goes.
    if (!pair.touching.empty()) return;
    // A pair that began and ended between two reports was never seen: drop it.
    if (pair.reported) ended_.push_back({it->first, {pair.a, pair.b, 0, 0}, pair.trigger});
    // Touching again later makes a fresh, unreported pair, hence a new begin.
    pairs_.erase(it);
}

// ended_ is kept: ends recorded between steps wait there for the next Publish.
void ContactBuffer::BeginStep() {
    stepping_ = true;
    report_.Clear();
    sources_.clear();
    origins_.clear();
    settled_ = true;
}

void ContactBuffer::Publish() {
    stepping_ = false;
    report_.Clear();
    report_.source = this;
    sources_.clear();
    origins_.clear();
    std::stable_sort(ended_.begin(), ended_.end(),
                     [](const Ended& x, const Ended& y) { return x.key < y.key; });
    for (const Ended& e : ended_)
        (e.trigger ? report_.triggerExits : report_.ends).push_back(e.event);
    ended_.clear();

    // Only the room for the points now, made once at the end; they are read when asked for.
    std::uint32_t pointTotal = 0;
    for (auto& [key, pair] : pairs_) {
        // A trigger's origin index may belong to another pair, but with no points PointsOf does
        // not look it up.
        ContactEvent event{pair.a, pair.b, pointTotal, 0,
                           static_cast<std::uint32_t>(origins_.size())};
        if (pair.trigger) {
            (pair.reported ? report_.triggerStays : report_.triggerEnters).push_back(event);
        } else {
            Origin origin{static_cast<std::uint32_t>(sources_.size()),
                          static_cast<std::uint32_t>(pair.touching.size()), pointTotal, 0};
            for (const b2Contact* c : pair.touching) {
                sources_.push_back({c, ShapeIndexOf(*c->GetFixtureA()) == pair.a.shape.index});
                origin.pointCount += static_cast<std::uint32_t>(c->GetManifold()->pointCount);
            }
            event.pointCount = origin.pointCount;
            // Two solid pairs with 2 and 1 points get firstPoint 0 and 2, and the total ends at 3.
            pointTotal += origin.pointCount;
            origins_.push_back(origin);
            (pair.reported ? report_.stays : report_.begins).push_back(event);
        }
        pair.reported = true;
    }
    report_.points.resize(pointTotal);
    report_.workedOut.assign(origins_.size(), 0);
    settled_ = pointTotal == 0;
}

}  // namespace pomki
