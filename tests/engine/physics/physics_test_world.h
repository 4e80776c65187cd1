#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/physics_system.h"
#include "platform/physics2d/polygon_collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "support/world_fixture.h"

namespace pomki::test {

inline std::filesystem::path PhysicsContent() {
    return std::filesystem::path(POMKI_TEST_DATA_DIR) / "physics";
}

// The object names of `colliders`, in order.
inline std::vector<std::string> ColliderNames(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> out;
    for (Collider2D* c : colliders) out.push_back(c->gameObject()->name());
    return out;
}

// Writes every contact and trigger callback it gets as "Hook:OTHER" (the
// other collider's object name), and may run a reaction on one.
class ContactLog : public Component {
    POMKI_COMPONENT(ContactLog, Component)
  public:
    std::vector<std::string> lines;
    // Also written here, when set: outlives the component (one destroyed in a callback).
    std::shared_ptr<std::vector<std::string>> journal;
    std::vector<Collision2D> collisions;  // every collision record, in order
    std::function<void(ContactLog&, const std::string& hook)> react;

    void OnCollisionEnter2D(const Collision2D& c) override { Note("Enter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Note("Stay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("Exit", c); }
    void OnTriggerEnter2D(Collider2D& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Note("TriggerStay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("TriggerExit", other); }

    // The lines since the last call.
    std::vector<std::string> Take();

  private:
    void Note(const std::string& hook, const Collision2D& c);
    void Note(const std::string& hook, Collider2D& other);
};

// A world over the physics test content with its own physics system.
class PhysicsWorldTest : public WorldTest {
  protected:
    PhysicsWorldTest();

    PhysicsSystem& physics() { return *physics_; }
    GameObject* Make(const std::string& name, Vector2 position, GameObject* parent = nullptr);
    // A dynamic body with a box or circle collider.
    Rigidbody2D* Box(const std::string& name, Vector2 position, Vector2 size = {1, 1});
    Rigidbody2D* Ball(const std::string& name, Vector2 position, float radius = 0.5f);
    // A fixed floor, 20 m wide, its top at `top`.
    BoxCollider2D* Ground(float top = 0);

    PhysicsSystem* physics_ = nullptr;  // owned by the world
};

}  // namespace pomki::test
