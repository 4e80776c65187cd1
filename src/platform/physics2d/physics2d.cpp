/*
 * Answers game code's 2D physics calls through the current PhysicsSystem. Queries start with
 * Ready, which syncs moved transforms, then ask the server about shapes; what it finds is mapped
 * back to components, and the overlap queries use CollidersOf to report a collider of several
 * shapes once. Calls for settings skip the sync. Without a system, queries come back empty,
 * setters do nothing, and gravity and the trigger setting read as the PhysicsSettings defaults.
 */
#include "platform/physics2d/physics2d.h"

#include <algorithm>
#include <cstdint>

#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics_system.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {
namespace {

// The running system, brought up to date for a query; nullptr without one.
PhysicsSystem* Ready() {
    PhysicsSystem* system = PhysicsSystem::current();
    if (system) system->SyncTransforms();
    return system;
}

std::uint32_t Mask(int layerMask) {
    // Keeps the bits of a negative mask: -1 becomes 0xFFFFFFFF, every layer, and
    // kDefaultRaycastLayers becomes 0xFFFFFFFB, all but bit 2.
    return static_cast<std::uint32_t>(layerMask);
}

// The component that owns each shape, once per collider, in the shapes' order.
template <class Out>
void CollidersOf(const PhysicsSystem& system, const std::vector<ShapeId>& shapes,
                 const Collider2D* skip, Out&& add) {
    // Catches repeats that follow each other without a search. Others are caught by seen, which
    // holds only colliders of several outlines: shapes A1, B, A2 give A, B.
    const Collider2D* last = nullptr;
    std::vector<const Collider2D*> seen;
    for (ShapeId id : shapes) {
        Collider2D* c = system.ColliderOf(id);
        if (!c || c == skip || c == last) continue;
        // A collider of several outlines shows up once for each.
        if (c->shapeIds().size() > 1) {
            if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
            seen.push_back(c);
        }
        last = c;
        // The callback returns false to end the walk early, as when its results are full.
        if (!add(c)) return;
    }
}

}  // namespace

RaycastHit2D::operator bool() const {
    return collider != nullptr;
}

Vector2 Physics2D::gravity() {
    PhysicsSystem* system = PhysicsSystem::current();
    return system ? system->server().Gravity() : PhysicsSettings{}.gravity;
}

void Physics2D::SetGravity(Vector2 gravity) {
    if (PhysicsSystem* system = PhysicsSystem::current()) system->server().SetGravity(gravity);
}

bool Physics2D::queriesHitTriggers() {
    PhysicsSystem* system = PhysicsSystem::current();
    return system ? system->queriesHitTriggers() : PhysicsSettings{}.queriesHitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    if (PhysicsSystem* system = PhysicsSystem::current()) system->SetQueriesHitTriggers(hit);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The server stores the opposite, whether the layers do collide, hence the negation here and
    // in GetIgnoreLayerCollision.
    if (PhysicsSystem* system = PhysicsSystem::current())
        system->server().SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsSystem* system = PhysicsSystem::current();
    return system && !system->server().LayersCollide(layerA, layerB);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  int layerMask) {
    std::vector<Collider2D*> found;
    PhysicsSystem* system = Ready();
    if (!system) return found;
    QueryFilter filter{Mask(layerMask), system->queriesHitTriggers()};
    // The server takes radians: an angle of 90 degrees goes in as about 1.571.
    std::vector<ShapeId> shapes =
        system->server().OverlapBox(point, size, angle * mathf::kDeg2Rad, filter);
    CollidersOf(*system, shapes, nullptr, [&](Collider2D* c) {
        found.push_back(c);
        return true;
    });
    return found;
}

int Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::span<Ref<Collider2D>> results) {
    PhysicsSystem* system = Ready();
    // An empty span must return here, because the callback below writes a result before it
    // compares n with the size.
    if (!system || results.empty()) return 0;
    // Triggers follow the caller's filter here, not the project-wide queriesHitTriggers setting.
    QueryFilter query{filter.useLayerMask ? Mask(filter.layerMask) : kAllLayers,
                      filter.useTriggers};
    std::vector<ShapeId> shapes;
    for (ShapeId id : collider.shapeIds()) {
        std::vector<ShapeId> more = system->server().OverlapShape(id, query);
        shapes.insert(shapes.end(), more.begin(), more.end());
    }
    // Several outlines of this collider can touch the same shape, and CollidersOf notices a
    // repeated single-outline collider only when its entries are adjacent. Sorting brings them
    // together: 7, 9, 7 becomes 7, 7, 9. It also makes the order independent of which outline
    // found what.
    std::sort(shapes.begin(), shapes.end());
    size_t n = 0;
    CollidersOf(*system, shapes, &collider, [&](Collider2D* c) {
        results[n++] = c;
        // With room for two, the second write makes n 2 and stops the walk; further colliders are
        // dropped. Slots from n on keep what they held before.
        return n < results.size();
    });
    return static_cast<int>(n);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    PhysicsSystem* system = Ready();
    if (!system) return hit;
    QueryFilter filter{Mask(layerMask), system->queriesHitTriggers()};
    std::optional<RayHit> found = system->server().RayCast(origin, direction, distance, filter);
    // The untouched hit has a null collider, which is what makes it read false.
    if (!found) return hit;
    hit.collider = system->ColliderOf(found->shape);
    hit.rigidbody = system->RigidbodyOf(found->body);
    hit.point = found->point;
    hit.normal = found->normal;
    hit.distance = found->distance;
    hit.fraction = found->fraction;
    return hit;
}

ColliderDistance2D Physics2D::Distance(const Collider2D& colliderA, const Collider2D& colliderB) {
    ColliderDistance2D best;
    PhysicsSystem* system = Ready();
    // A collider measured against itself gets the default record, with isValid false.
    if (!system || &colliderA == &colliderB) return best;
    // Of all the outline pairs, the closest (or the deepest overlap).
    for (ShapeId a : colliderA.shapeIds()) {
        for (ShapeId b : colliderB.shapeIds()) {
            ShapeDistance d = system->server().Distance(a, b);
            // Distances are signed, so one comparison serves gaps and overlaps alike: 0.5, -0.2,
            // -0.1 leaves -0.2. Until a valid pair is found, the default distance of 0 must not
            // compete, or it would beat every gap. On a tie the earlier pair stays.
            if (!d.valid || (best.isValid && d.distance >= best.distance)) continue;
            best.isValid = true;
            best.distance = d.distance;
            best.normal = d.normal;
            best.pointA = d.pointA;
            best.pointB = d.pointB;
            best.isOverlapped = d.overlapping;
        }
    }
    return best;
}

void Physics2D::SyncTransforms() {
    // Called for the sync alone; the returned system is not needed.
    Ready();
}

}  // namespace pomki
