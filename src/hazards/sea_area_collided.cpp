/*
 * Applies the sea's effects to its own object when SeaArea calls it through the interface. Each
 * step depends on its own setting, but the event is invoked every time.
 */
#include "hazards/sea_area_collided.h"

#include "platform/core/registry.h"

#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

POMKI_REGISTER(SeaAreaCollided);

void SeaAreaCollided::Describe(ClassBuilder<SeaAreaCollided>& c) {
    c.Field("needEfx", &SeaAreaCollided::needEfx)
        .Field("destroyTime", &SeaAreaCollided::destroyTime)
        .Field("mass", &SeaAreaCollided::mass)
        .Field("onCollisionSeaAreaEvent", &SeaAreaCollided::onCollisionSeaAreaEvent);
}

void SeaAreaCollided::Awake() {
    _rb = GetComponent<Rigidbody2D>();
}

void SeaAreaCollided::OnCollidedSeaArea(const TemplateRef& effect) {
    if (needEfx && effect) GameObject::Instantiate(*effect, transform().position(), 0);
    if (Rigidbody2D* rb = _rb.get()) rb->SetMass(mass);
    // A delayed destroy, so the object still exists when the event below runs its listeners. Zero
    // or a negative time keeps it.
    if (destroyTime > 0) GameObject::Destroy(gameObject(), destroyTime);
    onCollisionSeaAreaEvent.Invoke();
}

}  // namespace pomki
