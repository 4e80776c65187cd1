#include "gimmicks/mechanics/baketu.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace pomki {

POMKI_REGISTER(Baketu);

namespace {

// Closer than this (degrees) the bucket has arrived.
constexpr float kArrived = 0.05f;

}  // namespace

void Baketu::Describe(ClassBuilder<Baketu>& c) {
    c.Field("dropTime", &Baketu::dropTime).Field("rotateZ", &Baketu::rotateZ);
}

void Baketu::Start() {
    StartRoutine(Drop());
}

Routine Baketu::Drop() {
    co_await WaitForSeconds(dropTime);
    while (true) {
        const Vector3 euler = transform().localEulerAngles();
        // The remaining turn the short way round, so a target behind the current
        // angle (negative, or past a full turn) is reached as well.
        const float d = mathf::DeltaAngle(euler.z, rotateZ);
        if (std::fabs(d) < kArrived) co_return;
        transform().SetLocalEulerAngles({euler.x, euler.y, euler.z + d * Time::fixedDeltaTime()});
        co_await WaitForFixedUpdate();
    }
}

}  // namespace pomki
