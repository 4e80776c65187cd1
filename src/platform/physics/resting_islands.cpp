// When an island at rest goes to sleep.
//
// Box2D puts an island (bodies joined by touching contacts and joints) to sleep once every
// body in it has moved slower than its sleep tolerances for half a second, but only in a step
// whose position pass closed every overlap to within 1.5 cm and every joint to within 5 mm.
// Bodies that lie still with an overlap or a joint held open wider than that never sleep: a
// light line under a heavy one (each further line of a stage is heavier than the last), a rag
// doll lying beside a line and a rock with a joint pressed open by what it lies on.
//
// So after each step the world applies the same rule once more without the position
// condition: an island whose bodies all stayed under Box2D's sleep tolerances for its time to
// sleep, and in that time did not drift from where they came to rest by more than those speeds
// allow (the position pass moves bodies without giving them speed, so a body squeezed out of an
// overlap is still moving), goes to sleep. Box2D wakes it as it wakes any island: a body that
// starts touching it, or one of its contacts going (a line under it breaking). Anything code
// moves or pushes starts its rest again (Stir), as Box2D's own timer does.
#include <cmath>
#include <cstdint>
#include <numeric>

#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_state.h"

namespace pomki {
namespace {

// How far a body may drift from where it came to rest before its rest starts again: the
// distance and turn Box2D's sleep tolerances allow over its time to sleep.
constexpr float kRestDrift = b2_linearSleepTolerance * b2_timeToSleep;
constexpr float kRestTurn = b2_angularSleepTolerance * b2_timeToSleep;

std::uint32_t RestingIslandRoot(std::vector<std::uint32_t>& parent, std::uint32_t i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

void JoinRestingIslands(std::vector<std::uint32_t>& parent, std::uint32_t a, std::uint32_t b) {
    a = RestingIslandRoot(parent, a);
    b = RestingIslandRoot(parent, b);
    if (a != b) parent[b < a ? a : b] = b < a ? b : a;
}

bool MovesWithIsland(const b2Body& body) {
    return body.GetType() != b2_staticBody && body.IsEnabled();
}

}  // namespace

void PhysicsWorld::Stir(BodyId id) {
    if (BodyRecord* rec = state_->bodies.Get(id)) rec->restTime = 0.0f;
}

void PhysicsWorld::SleepRestingIslands(float dt) {
    const std::uint32_t count = state_->bodies.Capacity();
    // Each body's own rest; islands are looked for only when some body has rested long enough.
    bool anyRested = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        BodyRecord* rec = state_->bodies.AtIndex(i);
        if (!rec) continue;
        const b2Body& b = *rec->body;
        if (!MovesWithIsland(b) || !b.IsAwake() || !b.IsSleepingAllowed()) {
            rec->restTime = 0.0f;
            continue;
        }
        const b2Vec2 v = b.GetLinearVelocity();
        const float w = b.GetAngularVelocity();
        const bool slow = b2Dot(v, v) <= b2_linearSleepTolerance * b2_linearSleepTolerance &&
                          w * w <= b2_angularSleepTolerance * b2_angularSleepTolerance;
        const bool still =
            (b.GetPosition() - rec->restPosition).LengthSquared() <= kRestDrift * kRestDrift &&
            std::abs(b.GetAngle() - rec->restAngle) <= kRestTurn;
        if (rec->restTime > 0.0f && slow && still) {
            rec->restTime += dt;
        } else {
            // Rest starts now, here.
            rec->restTime = slow ? dt : 0.0f;
            rec->restPosition = b.GetPosition();
            rec->restAngle = b.GetAngle();
        }
        anyRested |= rec->restTime >= b2_timeToSleep;
    }
    if (!anyRested) return;

    // Islands over the bodies' slots, as Box2D joins them: through touching solid contacts and
    // joints, never through a fixed body.
    restIslands_.resize(count);
    std::iota(restIslands_.begin(), restIslands_.end(), 0u);
    auto slotOf = [](b2Body& b) { return static_cast<std::uint32_t>(b.GetUserData().pointer); };
    for (b2Contact* c = state_->world->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() ||
            c->GetFixtureB()->IsSensor())
            continue;
        b2Body& a = *c->GetFixtureA()->GetBody();
        b2Body& b = *c->GetFixtureB()->GetBody();
        if (MovesWithIsland(a) && MovesWithIsland(b))
            JoinRestingIslands(restIslands_, slotOf(a), slotOf(b));
    }
    for (b2Joint* j = state_->world->GetJointList(); j; j = j->GetNext()) {
        b2Body& a = *j->GetBodyA();
        b2Body& b = *j->GetBodyB();
        if (MovesWithIsland(a) && MovesWithIsland(b))
            JoinRestingIslands(restIslands_, slotOf(a), slotOf(b));
    }
    // An island sleeps only when every body in it has rested long enough.
    std::vector<char>& restless = restlessIslands_;
    restless.assign(count, 0);
    for (std::uint32_t i = 0; i < count; ++i) {
        const BodyRecord* rec = state_->bodies.AtIndex(i);
        if (!rec || !MovesWithIsland(*rec->body)) continue;
        if (rec->restTime < b2_timeToSleep) restless[RestingIslandRoot(restIslands_, i)] = 1;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        BodyRecord* rec = state_->bodies.AtIndex(i);
        if (!rec || !MovesWithIsland(*rec->body) || !rec->body->IsAwake()) continue;
        if (restless[RestingIslandRoot(restIslands_, i)] != 0) continue;
        rec->body->SetAwake(false);
        rec->restTime = 0.0f;
    }
}

}  // namespace pomki
