/*
 * Short builders and a fixed-step clock for physics tests. A body is created first, then boxes or
 * circles centred on its origin are attached through its id.
 */
#pragma once

#include "platform/physics/physics_world.h"

namespace pomki::test {

inline constexpr float kStep = 1.0f / 60.0f;

inline BodyId AddBody(PhysicsWorld& world, BodyType type, Vector2 position, float angle = 0.0f) {
    BodyDef def;
    def.type = type;
    def.position = position;
    def.angle = angle;
    return world.CreateBody(def);
}

inline ShapeId AddBox(PhysicsWorld& world, BodyId body, Vector2 size, ShapeDef def = {}) {
    return world.CreateShape(body, BoxGeometry{{0.0f, 0.0f}, size, 0.0f}, def);
}

inline ShapeId AddCircle(PhysicsWorld& world, BodyId body, float radius, ShapeDef def = {}) {
    return world.CreateShape(body, CircleGeometry{{0.0f, 0.0f}, radius}, def);
}

// Static ground 20 wide and 1 thick with its top at y = 0.
inline ShapeId AddGround(PhysicsWorld& world, ShapeDef def = {}) {
    return AddBox(world, AddBody(world, BodyType::Static, {0.0f, -0.5f}), {20.0f, 1.0f}, def);
}

inline void StepFor(PhysicsWorld& world, float seconds) {
    // Adding 0.5 rounds to the nearest whole step, so a quotient such as 119.99 still runs 120
    // steps for two seconds.
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) world.Step(kStep);
}

}  // namespace pomki::test
