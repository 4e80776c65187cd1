#include "platform/physics/contact_buffer.h"

#include "platform/physics/box2d_convert.h"

#include <algorithm>

namespace pomki {
namespace {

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
}

void ContactBuffer::AppendPoints(const b2Contact& contact, bool seenFromA,
                                 std::vector<ContactPoint>& out) {
    const b2Manifold* manifold = contact.GetManifold();
    if (manifold->pointCount == 0) return;
    b2WorldManifold world;
    contact.GetWorldManifold(&world);
    // Box2D's normal runs from fixture A to fixture B.
    b2Vec2 normal = seenFromA ? -world.normal : world.normal;
    for (int i = 0; i < manifold->pointCount; ++i) {
        const b2ManifoldPoint& mp = manifold->points[i];
        out.push_back({FromB2(world.points[i]), FromB2(normal), world.separations[i],
                       mp.normalImpulse, mp.tangentImpulse});
    }
}

void ContactBuffer::BeginContact(b2Contact* contact) {
    const b2Fixture& fa = *contact->GetFixtureA();
    const b2Fixture& fb = *contact->GetFixtureB();
    std::uint32_t ia = ShapeIndexOf(fa);
    std::uint32_t ib = ShapeIndexOf(fb);
    if (ia == ib) return;
    bool aFirst = ia < ib;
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
    std::uint32_t ia = ShapeIndexOf(*contact->GetFixtureA());
    std::uint32_t ib = ShapeIndexOf(*contact->GetFixtureB());
    auto it = pairs_.find(ia < ib ? Key(ia, ib) : Key(ib, ia));
    if (it == pairs_.end()) return;
    Pair& pair = it->second;
    auto c = std::find(pair.touching.begin(), pair.touching.end(), contact);
    if (c != pair.touching.end()) pair.touching.erase(c);
    if (!pair.touching.empty()) return;
    // A pair that began and ended between two reports was never seen: drop it.
    if (pair.reported) ended_.push_back({it->first, {pair.a, pair.b, 0, 0}, pair.trigger});
    pairs_.erase(it);
}

void ContactBuffer::Publish() {
    report_.Clear();
    std::stable_sort(ended_.begin(), ended_.end(),
                     [](const Ended& x, const Ended& y) { return x.key < y.key; });
    for (const Ended& e : ended_)
        (e.trigger ? report_.triggerExits : report_.ends).push_back(e.event);
    ended_.clear();

    for (auto& [key, pair] : pairs_) {
        ContactEvent event{pair.a, pair.b, static_cast<std::uint32_t>(report_.points.size()), 0};
        if (pair.trigger) {
            (pair.reported ? report_.triggerStays : report_.triggerEnters).push_back(event);
        } else {
            for (const b2Contact* c : pair.touching)
                AppendPoints(*c, ShapeIndexOf(*c->GetFixtureA()) == pair.a.shape.index,
                             report_.points);
            event.pointCount = static_cast<std::uint32_t>(report_.points.size()) - event.firstPoint;
            (pair.reported ? report_.stays : report_.begins).push_back(event);
        }
        pair.reported = true;
    }
}

}  // namespace pomki
