#pragma once

#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/graphics/particle_random.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/sprite_shape.h"

namespace pomki {

// Where a particle system's particles start and which way they fly.
enum class ParticleEmitShape {
    Cone,    // from a segment `shapeRadius` either side of the object, along its up axis
             // spread by up to `shapeAngle` degrees
    Circle,  // from within `shapeRadius` of the object, outwards in every direction
};

template <>
struct EnumNames<ParticleEmitShape> {
    static constexpr std::pair<const char*, ParticleEmitShape> values[] = {
        {"Cone", ParticleEmitShape::Cone},
        {"Circle", ParticleEmitShape::Circle},
    };
};

// Whether particles stay where they were emitted (World) or move with their object (Local).
enum class ParticleSpace { Local, World };

template <>
struct EnumNames<ParticleSpace> {
    static constexpr std::pair<const char*, ParticleSpace> values[] = {
        {"Local", ParticleSpace::Local},
        {"World", ParticleSpace::World},
    };
};

// What a system does once it has stopped by itself (a cycle that does not
// repeat has ended and its last particle is gone): nothing, or destroy its
// object, so a one-off effect copied into the scene cleans itself up.
enum class ParticleStopAction { None, Destroy };

template <>
struct EnumNames<ParticleStopAction> {
    static constexpr std::pair<const char*, ParticleStopAction> values[] = {
        {"None", ParticleStopAction::None},
        {"Destroy", ParticleStopAction::Destroy},
    };
};

// Small shapes emitted, moved and faded out over their lifetime: sparkles under the finger,
// touch bursts, the hearts of a result. Simulated in Update with scaled time, so a paused game
// freezes them; random numbers come from the system's own seeded generator, so a run repeats
// exactly. Emit works whether or not the system is playing.
class ParticleSystem : public Renderer {
    POMKI_COMPONENT(ParticleSystem, Renderer)
  public:
    float duration = 5;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;  // plays whenever it becomes enabled
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;  // diameter, world units (local ones in local space)
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0;  // times the world's gravity
    int maxParticles = 1000;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    ParticleStopAction stopAction = ParticleStopAction::None;

    float emissionRate = 10;  // particles per second while playing
    int burstCount = 0;       // emitted at once at the start of every cycle

    ParticleEmitShape emitShape = ParticleEmitShape::Cone;
    float shapeAngle = 25;
    float shapeRadius = 0;

    // Multipliers over a particle's life, from its birth to its end.
    bool colorOverLifetime = false;
    Color colorOverLifetimeStart{1, 1, 1, 1};
    Color colorOverLifetimeEnd{1, 1, 1, 0};
    bool sizeOverLifetime = false;
    float sizeOverLifetimeStart = 1;
    float sizeOverLifetimeEnd = 0;

    SpriteShape particleShape = SpriteShape::Circle;
    int randomSeed = 0;  // 0: from the object's path; read when the system first emits

    void Play();
    // Stops emitting; particles already out live their lives.
    void Stop();
    // Removes every particle now.
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(RenderContext& ctx) override;
    static void Describe(ClassBuilder<ParticleSystem>& c);

  private:
    struct Particle {
        Vec2 position;  // in the simulation space
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
    };

    void Simulate(float dt);
    void SeedOnce();

    std::vector<Particle> particles_;
    ParticleRandom random_;
    bool seeded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDue_ = false;
    float cycleTime_ = 0;
    float emissionDebt_ = 0;
};

}  // namespace pomki
