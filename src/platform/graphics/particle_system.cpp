/*
 * Simulates short-lived particles and draws them as small shapes. Play arms a burst and an
 * emission cycle; each Update passes the frame time to Simulate, which ages and moves the living
 * particles, then calls Emit for new ones, and Draw renders what is left. Particles live either in
 * world space or in the object's own space, and Emit, gravity and Draw must agree on which.
 * Randomness comes from one generator, seeded at the first Emit.
 */
#include "platform/graphics/particle_system.h"

#include "platform/core/registry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/graphics/render_system.h"
#include "platform/graphics/rgba.h"
#include "platform/graphics/shape_sprites.h"
#include "platform/graphics/world_affine.h"

namespace pomki {

namespace {
// The world's gravity (the physics world's default), which gravityModifier scales.
constexpr Vec2 kGravity{0, -9.8f};
}  // namespace

POMKI_REGISTER(ParticleSystem);

void ParticleSystem::Describe(ClassBuilder<ParticleSystem>& c) {
    c.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("stopAction", &ParticleSystem::stopAction)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("emitShape", &ParticleSystem::emitShape)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart)
        .Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("sizeOverLifetimeStart", &ParticleSystem::sizeOverLifetimeStart)
        .Field("sizeOverLifetimeEnd", &ParticleSystem::sizeOverLifetimeEnd)
        .Field("particleShape", &ParticleSystem::particleShape)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::SeedOnce() {
    // Seeding waits for the first Emit, so a randomSeed set before then counts and one set later
    // has no effect. Zero means a seed made from the object's path.
    if (seeded_) return;
    random_.Seed(randomSeed != 0 ? static_cast<uint64_t>(randomSeed)
                                 : ParticleRandom::SeedOf(gameObject()->path()));
    seeded_ = true;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Stop();
    // Stop leaves living particles in place, so they are cleared too; otherwise they would
    // reappear when the component is enabled again.
    Clear();
}

void ParticleSystem::Play() {
    // Does nothing while emission runs. Once a cycle has ended but particles remain, it starts a
    // new cycle and keeps them.
    if (playing_ && emitting_) return;
    playing_ = emitting_ = true;
    burstDue_ = true;
    cycleTime_ = 0;
    emissionDebt_ = 0;
}

void ParticleSystem::Stop() {
    // Simulate still ages and moves the living particles after this. With playing_ already false,
    // its closing step and the stopAction there do not run.
    playing_ = emitting_ = false;
    burstDue_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    SeedOnce();
    // With maxParticles 100 and 95 alive, a request for 10 makes 5. Room is negative when the
    // limit was lowered below the living count, and the check below then returns.
    const int room = std::max(0, maxParticles) - particleCount();
    count = std::min(count, room);
    if (count <= 0) return;
    const Affine toWorld = LocalToWorld(transform());
    const float radius = std::max(0.0f, shapeRadius);
    for (int i = 0; i < count; ++i) {
        Vec2 at, dir;
        if (emitShape == ParticleEmitShape::Cone) {
            // The order of random draws is part of the result: adding or reordering one changes
            // the particles a given seed produces.
            at = {random_.Range(-radius, radius), 0};
            const float spread = shapeAngle * mathf::kDeg2Rad;
            const float a = random_.Range(-spread, spread);
            // Angle 0 points along local +y, and spread opens equally to both sides.
            dir = {-std::sin(a), std::cos(a)};
        } else {
            const float a = random_.Range(0, 2 * mathf::kPi);
            dir = {std::cos(a), std::sin(a)};
            // The square root spreads points evenly over the disc's area: a random 0.25 gives half
            // the radius, which encloses a quarter of the area.
            at = dir * (radius * std::sqrt(random_.Value()));
        }
        Particle p;
        p.position = at;
        p.velocity = dir * startSpeed;
        p.lifetime = startLifetime;
        // World particles take the object's transform once, at birth, and then ignore its
        // movement. The direction is normalised so the object's scale does not change their speed.
        if (simulationSpace == ParticleSpace::World) {
            p.position = toWorld.Apply(at);
            p.velocity = Normalized(toWorld.ApplyVector(dir)) * startSpeed;
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    Vec2 gravity = kGravity * gravityModifier;
    if (simulationSpace == ParticleSpace::Local && gravityModifier != 0) {
        // Draw applies the object's transform to local particles, so gravity is passed through the
        // inverse here to keep pointing down on screen when the object is turned.
        gravity = LocalToWorld(transform()).Inverse().ApplyVector(gravity);
    }
    // Expired particles go before any movement or emission, so they free room under maxParticles
    // within the same step.
    std::erase_if(particles_, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    for (Particle& p : particles_) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }

    if (isEmitting()) {
        if (burstDue_) {
            burstDue_ = false;
            Emit(burstCount);
        }
        // Fractions carry over between steps. At rate 10 and dt 0.016 each step adds 0.16, so the
        // seventh reaches 1.12, emits one particle and keeps 0.12.
        emissionDebt_ += std::max(0.0f, emissionRate) * dt;
        const int due = static_cast<int>(emissionDebt_);
        emissionDebt_ -= static_cast<float>(due);
        Emit(due);
        cycleTime_ += dt;
        if (duration > 0 && cycleTime_ >= duration) {
            if (looping) {
                // The overshoot is kept so cycles do not drift: 5.02 with duration 5 becomes 0.02.
                // The new burst goes out on the next step.
                cycleTime_ = std::fmod(cycleTime_, duration);
                burstDue_ = true;
            } else {
                emitting_ = false;
            }
        }
    }
    // A finished cycle that is not repeated stops the system once its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) {
        // Cleared before Destroy, so the stop action is requested once per finished run.
        playing_ = false;
        if (stopAction == ParticleStopAction::Destroy) GameObject::Destroy(gameObject());
    }
}

void ParticleSystem::Draw(RenderContext& ctx) {
    if (particles_.empty()) return;
    const Color tint = MaterialTint();
    const DrawKey key = SortKey(ctx);
    const Affine toPixels = simulationSpace == ParticleSpace::World
                                ? ctx.worldToPixels
                                : ctx.worldToPixels * LocalToWorld(transform());
    const float pixelsPerUnit = toPixels.UniformScale();
    // Unstretched on screen, a particle is a copy of its shape's picture; stretched or turned
    // with its object, or too large for a picture, it is tessellated like any shape.
    const bool copyable = ShapeSprites::Copyable(toPixels, particleShape == SpriteShape::Circle);
    // One shape of size 1 serves all particles; each scales and moves it through its own
    // transform.
    const PlacedShape unit = PlaceShape({particleShape, {1, 1}, 0.15f, 5, 0.45f, {}});
    for (const Particle& p : particles_) {
        // A lifetime of zero or less counts as fully aged, which avoids dividing by zero.
        const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        Color c = Multiply(startColor, tint);
        if (colorOverLifetime) {
            c = Multiply(c, Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t));
        }
        float size = startSize;
        if (sizeOverLifetime) size *= mathf::Lerp(sizeOverLifetimeStart, sizeOverLifetimeEnd, t);
        if (size <= 0 || c.a <= 0) continue;
        const Rgba8 color = ToRgba8(c);
        const float diameter = size * pixelsPerUnit;
        // When the sprite draw returns false, the particle falls through to the tessellated fill
        // below.
        if (copyable && diameter <= ShapeSprites::kMaxDiameter &&
            ShapeSprites::Draw(ctx, particleShape, toPixels.Apply(p.position), diameter, color,
                               key)) {
            continue;
        }
        // Applied right to left: shape placement, particle size, particle position, then pixels.
        // Scaling after the translation would move the particle as well.
        const Affine place =
            toPixels * Affine::Translate(p.position) * Affine::Scale(size) * unit.toLocal;
        ctx.draw.Fill(unit.shape, Paint(color), place, key);
    }
}

}  // namespace pomki
