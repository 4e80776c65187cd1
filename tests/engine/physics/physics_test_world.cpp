/*
 * Implements the shared physics fixture and the component that records contacts. The fixture adds
 * a PhysicsSystem to the world, and its helpers build objects by going through Make(). ContactLog
 * turns each callback into a text line that a test collects with Take().
 */
#include "engine/physics/physics_test_world.h"

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/physics2d/collider2d.h"

namespace pomki::test {

POMKI_REGISTER(ContactLog);

std::vector<std::string> ContactLog::Take() {
    std::vector<std::string> out = std::move(lines);
    // A moved-from vector has no promised content, so it is cleared before new lines are added.
    lines.clear();
    return out;
}

void ContactLog::Note(const std::string& hook, const Collision2D& c) {
    // A collision may come without an object, which is written as "-".
    lines.push_back(hook + ":" + (c.gameObject ? c.gameObject->name() : std::string("-")));
    if (journal) journal->push_back(lines.back());
    collisions.push_back(c);
    // The reaction runs last, when the line, the journal and the collision record are in place. It
    // may destroy this component, so nothing here touches a member after it.
    if (react) react(*this, hook);
}

void ContactLog::Note(const std::string& hook, Collider2D& other) {
    lines.push_back(hook + ":" + other.gameObject()->name());
    if (journal) journal->push_back(lines.back());
    if (react) react(*this, hook);
}

// The base class is built first and provides world_, to which the system is then added.
PhysicsWorldTest::PhysicsWorldTest() : WorldTest(PhysicsContent()) {
    physics_ = world_->AddSystem(std::make_unique<PhysicsSystem>(*world_));
}

GameObject* PhysicsWorldTest::Make(const std::string& name, Vector2 position, GameObject* parent) {
    GameObject* o = world_->CreateObject(name, parent);
    o->transform().SetPosition(position);
    return o;
}

Rigidbody2D* PhysicsWorldTest::Box(const std::string& name, Vector2 position, Vector2 size) {
    GameObject* o = Make(name, position);
    auto* rb = o->AddComponent<Rigidbody2D>();
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return rb;
}

Rigidbody2D* PhysicsWorldTest::Ball(const std::string& name, Vector2 position, float radius) {
    GameObject* o = Make(name, position);
    auto* rb = o->AddComponent<Rigidbody2D>();
    o->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return rb;
}

BoxCollider2D* PhysicsWorldTest::Ground(float top) {
    // The box is 1 m high and placed by its centre, so Ground(0) is centred at -0.5 and spans -1
    // to 0. It gets no Rigidbody2D.
    GameObject* o = Make("Ground", {0, top - 0.5f});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({20, 1});
    return box;
}

}  // namespace pomki::test
