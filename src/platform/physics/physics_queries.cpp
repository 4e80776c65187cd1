/*
 * Answers questions about the world as it stands: which shapes overlap an area, what a ray meets,
 * how far apart two shapes are and what a body touches. Overlap and ray queries let Box2D find
 * candidates, gather them in scratch lists and then sort out repeats, because one shape may own
 * several fixtures. The scratch lists are shared, so one query must finish before the next begins.
 * Contacts are kept in a buffer of their own until contactsVersion_ changes.
 */
#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/box2d_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_state.h"

namespace pomki {
namespace {

// Closer than this counts as touching: b2TestOverlap's own threshold.
constexpr float kTouching = 10.0f * b2_epsilon;
constexpr std::uint32_t kNoShape = 0xFFFFFFFFu;

// Box2D rounds polygons off with a skin of b2_polygonRadius so that resting
// bodies keep a hair apart; a query measures the shapes as given.
b2DistanceProxy CoreProxy(const b2Shape& shape) {
    b2DistanceProxy proxy;
    proxy.Set(&shape, 0);
    // Circles keep their radius, which is their real size. With Box2D's default skin of 0.01 on
    // each polygon, boxes 0.015 apart would otherwise count as touching.
    if (shape.GetType() == b2Shape::e_polygon) proxy.m_radius = 0.0f;
    return proxy;
}

// Gives the gap between the two surfaces and the nearest point on each. Overlapping shapes come
// out as 0 whatever their depth, so Distance turns to Penetrate for them.
b2DistanceOutput CoreDistance(const b2Shape& a, const b2Transform& xa, const b2Shape& b,
                              const b2Transform& xb) {
    b2DistanceInput input;
    input.proxyA = CoreProxy(a);
    input.proxyB = CoreProxy(b);
    input.transformA = xa;
    input.transformB = xb;
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output;
}

struct Penetration {
    bool found = false;
    float separation = 0.0f;
    b2Vec2 normal{0.0f, 0.0f};  // from A towards B
    b2Vec2 point{0.0f, 0.0f};   // midway between the two surfaces
};

// How deep two overlapping convex shapes are in each other, from Box2D's own
// contact manifold with the skins taken off.
Penetration Penetrate(const b2Shape& a, const b2Transform& xa, const b2Shape& b,
                      const b2Transform& xb) {
    b2Manifold m;
    m.pointCount = 0;
    bool aCircle = a.GetType() == b2Shape::e_circle;
    bool bCircle = b.GetType() == b2Shape::e_circle;
    float ra = aCircle ? a.m_radius : 0.0f;
    float rb = bCircle ? b.m_radius : 0.0f;
    b2PolygonShape pa;
    b2PolygonShape pb;
    // Polygons are copied because the collide functions read m_radius from the shape itself, and
    // the fixture's own shape must keep its skin.
    if (!aCircle) {
        pa = static_cast<const b2PolygonShape&>(a);
        pa.m_radius = 0.0f;
    }
    if (!bCircle) {
        pb = static_cast<const b2PolygonShape&>(b);
        pb.m_radius = 0.0f;
    }
    auto circle = [](const b2Shape& s) { return static_cast<const b2CircleShape*>(&s); };
    bool flipped = false;
    if (aCircle && bCircle) {
        b2CollideCircles(&m, circle(a), xa, circle(b), xb);
    } else if (bCircle) {
        b2CollidePolygonAndCircle(&m, &pa, xa, circle(b), xb);
    } else if (aCircle) {
        // Box2D has this test with the polygon first, so A and B swap places and the normal comes
        // out from B to A; flipped turns it round at the end.
        b2CollidePolygonAndCircle(&m, &pb, xb, circle(a), xa);
        flipped = true;
    } else {
        b2CollidePolygons(&m, &pa, xa, &pb, xb);
    }
    if (m.pointCount == 0) return {};
    b2WorldManifold world;
    // The transforms and radii must go in the order of the collide call, as the manifold's points
    // are local to those shapes.
    if (flipped) {
        world.Initialize(&m, xb, rb, xa, ra);
    } else {
        world.Initialize(&m, xa, ra, xb, rb);
    }
    int deepest = 0;
    for (int i = 1; i < m.pointCount; ++i)
        if (world.separations[i] < world.separations[deepest]) deepest = i;
    return {true, world.separations[deepest], flipped ? -world.normal : world.normal,
            world.points[deepest]};
}

// Lets a lambda serve as Box2D's query callback. Returning true carries on with the next fixture,
// false ends the whole query.
template <class F>
class QueryFn final : public b2QueryCallback {
  public:
    explicit QueryFn(F f) : f_(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return f_(*fixture); }

  private:
    F f_;
};

// The ray counterpart: the lambda's result steers the cast, -1 ignoring the fixture, 0 ending the
// cast, a fraction cutting the ray there and 1 leaving it at full length.
template <class F>
class RayFn final : public b2RayCastCallback {
  public:
    explicit RayFn(F f) : f_(std::move(f)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        return f_(*fixture, point, normal, fraction);
    }

  private:
    F f_;
};

}  // namespace

bool PhysicsWorld::Passes(const b2Fixture& fixture, const QueryFilter& filter) const {
    if (fixture.IsSensor() && !filter.includeSensors) return false;
    return LayerInMask(LayerContactFilter::LayerOf(fixture), filter.layerMask);
}

// Appends the shapes that really touch the query. The broad phase only compares bounds, which
// Box2D keeps a little larger than the shapes, so each candidate is measured exactly. A shape made
// of several fixtures may be added more than once; SortedShapesInto removes the repeats.
void PhysicsWorld::CollectOverlaps(const b2Shape& query, const b2Transform& xf,
                                   const QueryFilter& filter, std::uint32_t skipShape) const {
    b2AABB bounds;
    query.ComputeAABB(&bounds, xf, 0);
    // Disabled bodies have no broad-phase proxies, so they never show up here.
    QueryFn visit([&](b2Fixture& f) {
        std::uint32_t index = ContactBuffer::ShapeIndexOf(f);
        // A skipped fixture still returns true, as false would end the search for the rest.
        if (index == skipShape || !Passes(f, filter)) return true;
        if (CoreDistance(query, xf, *f.GetShape(), f.GetBody()->GetTransform()).distance <
            kTouching)
            scratchShapes_.push_back(state_->shapes.IdAt(index));
        return true;
    });
    state_->world->QueryAABB(&visit, bounds);
}

// Leaves the full sorted list in scratchShapes_ and copies what fits: with five shapes and room
// for three, the three lowest slots are written and 3 is returned. The vector overloads pass an
// empty span and read the scratch list instead.
int PhysicsWorld::SortedShapesInto(std::span<ShapeId> out) const {
    std::sort(scratchShapes_.begin(), scratchShapes_.end());
    scratchShapes_.erase(std::unique(scratchShapes_.begin(), scratchShapes_.end()),
                         scratchShapes_.end());
    size_t n = std::min(out.size(), scratchShapes_.size());
    std::copy_n(scratchShapes_.begin(), n, out.begin());
    return static_cast<int>(n);
}

int PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float angle, const QueryFilter& filter,
                             std::span<ShapeId> out) const {
    // Cleared before the checks, so that the vector overload returns an empty list for refused
    // input rather than the previous query's shapes.
    scratchShapes_.clear();
    if (!IsFinite(center) || !IsFinite(size) || !std::isfinite(angle)) return 0;
    b2PolygonShape box;
    box.SetAsBox(std::abs(size.x) / 2, std::abs(size.y) / 2);
    CollectOverlaps(box, b2Transform(ToB2(center), b2Rot(angle)), filter, kNoShape);
    return SortedShapesInto(out);
}

std::vector<ShapeId> PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float angle,
                                              const QueryFilter& filter) const {
    OverlapBox(center, size, angle, filter, std::span<ShapeId>());
    return scratchShapes_;
}

int PhysicsWorld::OverlapShape(ShapeId id, const QueryFilter& filter,
                               std::span<ShapeId> out) const {
    scratchShapes_.clear();
    const ShapeRecord* shape = state_->shapes.Get(id);
    b2Body* body = shape ? BodyOf(shape->body) : nullptr;
    if (!body || !body->IsEnabled()) return 0;
    // Each piece is tested on its own. Only this shape is skipped, so other shapes on the same
    // body can be reported too.
    for (const b2Fixture* f : shape->fixtures)
        CollectOverlaps(*f->GetShape(), body->GetTransform(), filter, id.index);
    return SortedShapesInto(out);
}

std::vector<ShapeId> PhysicsWorld::OverlapShape(ShapeId id, const QueryFilter& filter) const {
    OverlapShape(id, filter, std::span<ShapeId>());
    return scratchShapes_;
}

void PhysicsWorld::CollectRayHits(Vector2 origin, Vector2 direction, float maxDistance,
                                  const QueryFilter& filter, bool nearestOnly) const {
    scratchHits_.clear();
    // An infinite maxDistance is allowed, as it is cut to kMaxRayDistance below; only NaN has to
    // be refused.
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) return;
    b2Vec2 dir = ToB2(direction);
    if (dir.Normalize() <= 0.0f) return;
    float reach = std::min(maxDistance, kMaxRayDistance);
    if (!(reach > 0.0f)) return;
    RayFn visit([&](b2Fixture& f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
        if (!Passes(f, filter)) return -1.0f;
        std::uint32_t index = ContactBuffer::ShapeIndexOf(f);
        // The ray is reach long along a unit direction, so the fraction gives the distance: 0.25
        // of a reach of 10 is 2.5.
        scratchHits_.push_back({state_->shapes.IdAt(index), state_->shapes.AtIndex(index)->body,
                                FromB2(point), FromB2(normal), fraction * reach, fraction});
        // Clipping keeps Box2D from looking past the nearest hit so far.
        return nearestOnly ? fraction : 1.0f;
    });
    state_->world->RayCast(&visit, ToB2(origin), ToB2(origin) + reach * dir);

    // One hit per shape (a concave shape's pieces may each be hit), nearest first.
    auto byShape = [](const RayHit& x, const RayHit& y) {
        return x.shape.index != y.shape.index ? x.shape.index < y.shape.index
                                              : x.distance < y.distance;
    };
    // Sorting by shape and then distance puts a shape's nearest hit first, and that is the one
    // unique keeps. Hits on shapes 3, 1, 3 at distances 5, 2, 4 become 1 at 2 and 3 at 4.
    std::sort(scratchHits_.begin(), scratchHits_.end(), byShape);
    scratchHits_.erase(std::unique(scratchHits_.begin(), scratchHits_.end(),
                                   [](const RayHit& x, const RayHit& y) {
                                       return x.shape.index == y.shape.index;
                                   }),
                       scratchHits_.end());
    std::sort(scratchHits_.begin(), scratchHits_.end(), [](const RayHit& x, const RayHit& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.shape.index < y.shape.index;
    });
    // Box2D reports fixtures in no order of distance, so farther hits recorded before the nearest
    // are still in the list.
    if (nearestOnly && scratchHits_.size() > 1) scratchHits_.resize(1);
}

std::optional<RayHit> PhysicsWorld::RayCast(Vector2 origin, Vector2 direction, float maxDistance,
                                            const QueryFilter& filter) const {
    CollectRayHits(origin, direction, maxDistance, filter, true);
    if (scratchHits_.empty()) return std::nullopt;
    return scratchHits_.front();
}

int PhysicsWorld::RayCastAll(Vector2 origin, Vector2 direction, float maxDistance,
                             const QueryFilter& filter, std::span<RayHit> out) const {
    CollectRayHits(origin, direction, maxDistance, filter, false);
    size_t n = std::min(out.size(), scratchHits_.size());
    std::copy_n(scratchHits_.begin(), n, out.begin());
    return static_cast<int>(n);
}

std::vector<RayHit> PhysicsWorld::RayCastAll(Vector2 origin, Vector2 direction, float maxDistance,
                                             const QueryFilter& filter) const {
    CollectRayHits(origin, direction, maxDistance, filter, false);
    return scratchHits_;
}

// Gives the gap between two shapes, or a negative depth when they overlap. A shape measured
// against itself, a stale id, a shape without fixtures or one on a disabled body returns before
// valid is set.
ShapeDistance PhysicsWorld::Distance(ShapeId a, ShapeId b) const {
    ShapeDistance result;
    const ShapeRecord* sa = state_->shapes.Get(a);
    const ShapeRecord* sb = state_->shapes.Get(b);
    if (!sa || !sb || a == b || sa->fixtures.empty() || sb->fixtures.empty()) return result;
    b2Body* ba = BodyOf(sa->body);
    b2Body* bb = BodyOf(sb->body);
    if (!ba->IsEnabled() || !bb->IsEnabled()) return result;
    const b2Transform& xa = ba->GetTransform();
    const b2Transform& xb = bb->GetTransform();
    result.valid = true;

    // Worked out in Box2D's own arithmetic, handed over at the end.
    b2Vec2 pointA(0.0f, 0.0f);
    b2Vec2 pointB(0.0f, 0.0f);
    b2Vec2 normal(0.0f, 0.0f);
    auto handOver = [&] {
        result.pointA = FromB2(pointA);
        result.pointB = FromB2(pointB);
        result.normal = FromB2(normal);
        return result;
    };
    float nearest = std::numeric_limits<float>::infinity();
    for (const b2Fixture* fa : sa->fixtures) {
        for (const b2Fixture* fb : sb->fixtures) {
            b2DistanceOutput out = CoreDistance(*fa->GetShape(), xa, *fb->GetShape(), xb);
            if (out.distance < nearest) {
                nearest = out.distance;
                pointA = out.pointA;
                pointB = out.pointB;
            }
        }
    }
    if (nearest >= kTouching) {
        result.distance = nearest;
        normal = pointB - pointA;
        normal.Normalize();
        return handOver();
    }

    // Overlapping: the deepest of the overlapping piece pairs tells how far
    // and which way A has to go.
    result.overlapping = true;
    // A second pass is needed because overlapping pairs all measured about 0 above, which cannot
    // tell the deep ones from the shallow.
    Penetration deepest;
    for (const b2Fixture* fa : sa->fixtures) {
        for (const b2Fixture* fb : sb->fixtures) {
            const b2Shape& pa = *fa->GetShape();
            const b2Shape& pb = *fb->GetShape();
            if (CoreDistance(pa, xa, pb, xb).distance >= kTouching) continue;
            Penetration p = Penetrate(pa, xa, pb, xb);
            if (p.found && (!deepest.found || p.separation < deepest.separation)) deepest = p;
        }
    }
    if (deepest.found) {
        // Pieces that barely touch may have a separation just above zero; an overlapping result is
        // held to 0 or less.
        float depth = std::min(deepest.separation, 0.0f);
        result.distance = depth;
        normal = deepest.normal;
        // The points lie half the depth either side of the middle. With point (5, 0), normal (1,
        // 0) and depth -0.2, A's surface is at 5.1 and B's at 4.9, so moving A by depth * normal
        // parts this pair.
        pointA = deepest.point - 0.5f * depth * deepest.normal;
        pointB = deepest.point + 0.5f * depth * deepest.normal;
    } else {
        // Touching so exactly that Box2D makes no manifold: centre to centre.
        result.distance = 0.0f;
        normal = bb->GetWorldCenter() - ba->GetWorldCenter();
        if (normal.Normalize() <= 0.0f) normal = b2Vec2(0.0f, 1.0f);
    }
    return handOver();
}

// --- A shape's own contacts ------------------------------------------------

int PhysicsWorld::GetContacts(ShapeId id, std::span<ShapeContact> out) const {
    const ShapeRecord* shape = state_->shapes.Get(id);
    if (!shape) return 0;
    return GetContactsOf(shape->body, id.index, out);
}

int PhysicsWorld::GetContacts(BodyId id, std::span<ShapeContact> out) const {
    return GetContactsOf(id, kAnyShape, out);
}

int PhysicsWorld::GetContactsOf(BodyId bodyId, std::uint32_t shapeIndex,
                                std::span<ShapeContact> out) const {
    size_t n = 0;
    for (const ShapeContact& c : ContactsOf(bodyId)) {
        if (n >= out.size()) break;
        if (shapeIndex != kAnyShape && c.shape.index != shapeIndex) continue;
        out[n++] = c;
    }
    return static_cast<int>(n);
}

// Gathers a body's contacts once per contactsVersion_ and serves later calls from the shared
// buffer. The span points into that buffer, which may move when another body's contacts are
// gathered, so use it up before the next call.
std::span<const ShapeContact> PhysicsWorld::ContactsOf(BodyId bodyId) const {
    b2Body* body = BodyOf(bodyId);
    if (!body) return {};
    if (gatheredVersion_ != contactsVersion_) {
        gatheredVersion_ = contactsVersion_;
        gatheredContacts_.clear();
    }
    if (bodyId.index >= gathered_.size()) gathered_.resize(bodyId.index + 1);
    GatheredContacts& run = gathered_[bodyId.index];
    // The generation is compared too, since a freed slot may hold a new body within the same
    // version.
    if (run.version != contactsVersion_ || run.generation != bodyId.generation) {
        // Every touching point of the body, sorted by its own shape, then the other's.
        size_t first = gatheredContacts_.size();
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
            const b2Contact& c = *e->contact;
            if (!c.IsTouching() || c.GetFixtureA()->IsSensor() || c.GetFixtureB()->IsSensor())
                continue;
            // A contact is listed under both its bodies, and this one may be either A or B, so the
            // two sides are told apart from this body's view.
            bool selfIsA = c.GetFixtureA()->GetBody() == body;
            const b2Fixture& self = selfIsA ? *c.GetFixtureA() : *c.GetFixtureB();
            const b2Fixture& other = selfIsA ? *c.GetFixtureB() : *c.GetFixtureA();
            std::uint32_t selfIndex = ContactBuffer::ShapeIndexOf(self);
            scratchPoints_.clear();
            ContactBuffer::AppendPoints(c, selfIsA, scratchPoints_);
            ContactSide side = SideOf(other);
            for (const ContactPoint& p : scratchPoints_)
                gatheredContacts_.push_back({state_->shapes.IdAt(selfIndex), side, p});
        }
        // Points of the same shape pair compare equal, so both sorts have to be stable to keep
        // them in the order they were added.
        auto before = [](const ShapeContact& x, const ShapeContact& y) {
            if (x.shape.index != y.shape.index) return x.shape.index < y.shape.index;
            return x.other.shape.index < y.other.shape.index;
        };
        // Most bodies touch a handful of others: those are sorted in place, stably,
        // without the buffer a library stable sort takes for each run.
        constexpr size_t kShortRun = 32;
        if (gatheredContacts_.size() - first > kShortRun) {
            std::stable_sort(gatheredContacts_.begin() + static_cast<std::ptrdiff_t>(first),
                             gatheredContacts_.end(), before);
        } else {
            for (size_t i = first + 1; i < gatheredContacts_.size(); ++i) {
                ShapeContact moving = gatheredContacts_[i];
                size_t j = i;
                for (; j > first && before(moving, gatheredContacts_[j - 1]); --j)
                    gatheredContacts_[j] = gatheredContacts_[j - 1];
                gatheredContacts_[j] = moving;
            }
        }
        // The run is kept as an offset and a count, not a pointer, because later gathering may
        // reallocate the buffer.
        run = {contactsVersion_, bodyId.generation, static_cast<std::uint32_t>(first),
               static_cast<std::uint32_t>(gatheredContacts_.size() - first)};
    }
    return std::span<const ShapeContact>(gatheredContacts_).subspan(run.first, run.count);
}

}  // namespace pomki
