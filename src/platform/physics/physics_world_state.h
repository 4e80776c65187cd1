#pragma once

// What the physics world keeps behind its interface: Box2D's world and the
// records that tie the world's ids to Box2D's objects. Only the physics
// world's own sources include this.

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/physics/contact_buffer.h"
#include "platform/physics/convex_shapes.h"
#include "platform/physics/layer_contact_filter.h"
#include "platform/physics/physics_world.h"

namespace pomki {

struct PhysicsWorld::BodyRecord {
    b2Body* body = nullptr;
    UserHandle user = 0;
    float mass = 0.0f;
    // Its shapes changed since its mass was last worked out (see RefreshMass).
    mutable bool massDirty = false;
    // Its fixtures' densities are zero until the pending mass is worked out (see
    // DetachFixtures).
    mutable bool densitiesZeroed = false;
    std::vector<ShapeId> shapes;
    std::vector<JointId> joints;
    // How long the body has stayed at rest, and the pose it rests at (resting_islands.cpp).
    float restTime = 0.0f;
    b2Vec2 restPosition{0.0f, 0.0f};
    float restAngle = 0.0f;
};

struct PhysicsWorld::ShapeRecord {
    BodyId body;
    ShapeDef def;
    ShapeGeometry geometry;
    std::vector<ConvexShape> convex;
    std::vector<b2Fixture*> fixtures;  // empty while disabled
};

struct PhysicsWorld::JointRecord {
    JointDef def;
    b2Joint* joint = nullptr;  // null while disabled
};

struct PhysicsWorld::State {
    State(const LayerMatrix& layers, ContactBuffer::SideOf sideOf)
        : filter(layers), contacts(std::move(sideOf)) {}

    LayerContactFilter filter;
    ContactBuffer contacts;
    SlotPool<BodyId, BodyRecord> bodies;
    SlotPool<ShapeId, ShapeRecord> shapes;
    SlotPool<JointId, JointRecord> joints;
    // Declared last: Box2D goes first on destruction, before what it points at.
    std::unique_ptr<b2World> world;
    b2Body* ground = nullptr;
};

}  // namespace pomki
