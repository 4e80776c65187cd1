/*
 * Copies a template at a stored muzzle position, launches the copy and remembers it in `live_`.
 * SetUp fills in the position and size that CreateOne uses, so it has to run before the first
 * particle. GameStart picks one of two routines that call CreateOne at intervals, one endless and
 * one limited by `stopTime`; CreateOne also works by itself for a single particle. New copies join
 * `live_` at the back, so its front is the oldest.
 */
#include "gimmicks/liquids/liquid_emitter.h"

#include "platform/core/registry.h"

#include <algorithm>

#include "gimmicks/liquids/liquid_names.h"
#include "platform/animation/animation_player.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

POMKI_REGISTER(LiquidEmitter);

namespace {

// A `sec` of zero or less would never let a limited emission end (its time
// never runs down) and would pour a particle every frame: one physics step is
// the shortest interval.
constexpr float kShortestInterval = 1.0f / 60.0f;

}  // namespace

void LiquidEmitter::Describe(ClassBuilder<LiquidEmitter>& c) {
    c.Field("emittLoop", &LiquidEmitter::emittLoop)
        .Field("liquid", &LiquidEmitter::liquid)
        .Field("sec", &LiquidEmitter::sec)
        .Field("force", &LiquidEmitter::force)
        .Field("lifeTime", &LiquidEmitter::lifeTime)
        .Field("stopTime", &LiquidEmitter::stopTime)
        .Field("muzzlePoint", &LiquidEmitter::muzzlePoint)
        .Field("_muzzlePosition", &LiquidEmitter::_muzzlePosition)
        .Field("liquidSize", &LiquidEmitter::liquidSize)
        .Field("size", &LiquidEmitter::size)
        .Field("mass", &LiquidEmitter::mass)
        .Field("_gravity", &LiquidEmitter::_gravity)
        .Field("positionNoise", &LiquidEmitter::positionNoise)
        .Field("maxLiveParticles", &LiquidEmitter::maxLiveParticles)
        .Method("GameStart", &LiquidEmitter::GameStart)
        .Method("CreateOne", &LiquidEmitter::CreateOne)
        .Method("Stop", &LiquidEmitter::Stop);
}

void LiquidEmitter::Awake() {
    SetUp();
}

void LiquidEmitter::SetUp() {
    if (!muzzlePoint) {
        if (Transform* child = transform().Find(LiquidName::MUZZLE_POINT))
            muzzlePoint = child->gameObject();
    }
    // This is a stored world position: if the emitter moves later, particles still appear here
    // until SetUp runs again, though their direction follows the current up axis.
    _muzzlePosition = muzzlePoint ? muzzlePoint->transform().position() : transform().position();
    const Vector3 scale = liquid ? liquid->localScale() : Vector3{1, 1, 1};
    size = {scale.x * liquidSize, scale.y * liquidSize, scale.z * liquidSize};
    _animation = GetComponentInChildren<Animation>();
}

void LiquidEmitter::GameStart() {
    if (emittLoop) {
        // One stream per emitter: a second start replaces the first.
        if (_routine.valid()) {
            StopRoutine(_routine);
            _routine.state()->Kill();
        }
        _routine = StartRoutine(stopTime > 0 ? CreateTimeLimit() : CreateInfinit());
    }
    if (positionNoise && _animation) _animation->Play();
}

float LiquidEmitter::Interval() const {
    return std::max(sec, kShortestInterval);
}

Routine LiquidEmitter::CreateInfinit() {
    for (;;) {
        CreateOne();
        co_await WaitForSeconds(Interval());
    }
}

// With `stopTime` 1 and `sec` 0.4, t goes 1, 0.6, 0.2 and then below zero, which makes three
// particles. `stopTime` is copied once at the start, while `sec` is read anew each round.
Routine LiquidEmitter::CreateTimeLimit() {
    float t = stopTime;
    while (t > 0) {
        CreateOne();
        const float interval = Interval();
        co_await WaitForSeconds(interval);
        t -= interval;
    }
}

void LiquidEmitter::CreateOne() {
    if (!liquid) return;
    DropGone();
    if (maxLiveParticles > 0) {
        // Room is made before the new copy is added: at a cap of 300 with 300 alive, one goes and
        // the count returns to 300. DropGone has just removed absent entries, so the front refers
        // to a real object.
        while (static_cast<int>(live_.size()) >= maxLiveParticles) {
            GameObject::Destroy(live_.front().get());
            live_.pop_front();
        }
    }
    GameObject* copy = GameObject::Instantiate(*liquid, _muzzlePosition, transform().rotationZ());
    if (!copy) return;
    copy->transform().SetLocalScale(size);
    if (auto* rb = copy->GetComponent<Rigidbody2D>()) {
        Vector2 up = transform().up();
        const float length = up.magnitude();
        // Bringing the axis to length one makes `force` the launch speed itself; a zero axis is
        // left alone to avoid dividing by zero.
        if (length > 0) up = up / length;
        rb->SetVelocity(up * force);
        rb->SetMass(mass);
        rb->SetGravityScale(_gravity);
    }
    if (lifeTime > 0) GameObject::Destroy(copy, lifeTime);
    live_.push_back(copy);
}

void LiquidEmitter::Stop() {
    // Particles already out stay, and the animation is not touched.
    if (_routine.valid()) StopRoutine(_routine);
}

int LiquidEmitter::liveParticleCount() {
    DropGone();
    return static_cast<int>(live_.size());
}

void LiquidEmitter::DropGone() {
    std::erase_if(live_, [](const Ref<GameObject>& r) { return !r || r->destroyPending(); });
}

}  // namespace pomki
