#include "gimmicks/liquids/fluid.h"

#include "platform/core/registry.h"

#include "gimmicks/collision_relays.h"
#include "gimmicks/liquids/live_objects.h"

namespace pomki {

POMKI_REGISTER(Fluid);

void Fluid::Describe(ClassBuilder<Fluid>& c) {
    c.Field("posY_min", &Fluid::posY_min)
        .Field("posY_max", &Fluid::posY_max)
        .Field("minamoUpLiquidCount", &Fluid::minamoUpLiquidCount)
        .Field("minamoUpSpeed", &Fluid::minamoUpSpeed)
        .Field("minamoUpFunctions", &Fluid::minamoUpFunctions)
        .Method("Colliding", &Fluid::Colliding)
        .Method("MinamoUp", &Fluid::MinamoUp);
}

void Fluid::Awake() {
    collidingLayer = GetComponentInChildren<CollidingLayer>();
    if (collidingLayer)
        collidingLayer->collidingEvent.AddListener([self = Ref<Fluid>(this)] {
            if (self) self->Colliding();
        });
    Vector3 p = transform().localPosition();
    p.y = posY_min;
    transform().SetLocalPosition(p);
}

void Fluid::Colliding() {
    if (!collidingLayer || transform().localPosition().y >= posY_max) return;
    // Particles destroyed elsewhere never leave the list: only the live ones count.
    if (live_objects::Count(collidingLayer->objList) >= minamoUpLiquidCount) MinamoUp();
}

void Fluid::MinamoUp() {
    // Kept as the game defines it: the up axis is taken in the water's own
    // axes, so a turned body of water rises along twice its turn.
    const Vector2 up = transform().up() * minamoUpSpeed;
    const Vector2 world = transform().TransformDirection(up);
    transform().Translate(Vector3(world.x, world.y, 0));
    // The last step stops at the maximum instead of going a step past it.
    Vector3 local = transform().localPosition();
    if (local.y > posY_max) {
        local.y = posY_max;
        transform().SetLocalPosition(local);
    }
    if (collidingLayer) {
        for (Ref<GameObject>& o : collidingLayer->objList)
            if (o) GameObject::Destroy(o.get());
        collidingLayer->objList.clear();
    }
    minamoUpFunctions.Invoke();
}

}  // namespace pomki
