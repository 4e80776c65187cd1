#include "gimmicks/plates/plate.h"

#include <array>

#include "platform/core/registry.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/collision2d.h"

namespace pomki {

POMKI_REGISTER(Plate);

void Plate::Describe(ClassBuilder<Plate>& c) {
    c.Field("MaxHP", &Plate::MaxHP)
        .Property("HP", &Plate::HP, &Plate::SetHP)
        .Field("brokenEvent", &Plate::brokenEvent)
        .Method("Colliding", &Plate::Colliding);
}

void Plate::Awake() {
    hp_ = MaxHP;
    _collision = GetComponent<Collider2D>();
}

float Plate::SumImpulse() {
    Collider2D* col = _collision.get();
    if (!col) return 0;
    std::array<ContactPoint2D, kContactSlots> contacts{};
    int count = col->GetContacts(contacts);
    float sum = 0;
    for (int i = 0; i < count; ++i) sum += contacts[i].normalImpulse;
    return sum;
}

void Plate::Colliding() {
    // The relay reports every contact of a step, and the destruction waits
    // for the frame's end: a plate that broke takes no more damage and breaks
    // only once.
    if (broken_) return;
    hp_ -= SumImpulse();
    if (!(hp_ < 0)) return;
    broken_ = true;
    brokenEvent.Invoke();
    GameObject::Destroy(gameObject());
}

}  // namespace pomki
