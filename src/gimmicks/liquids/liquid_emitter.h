#pragma once

#include <cstdint>
#include <deque>

#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Animation;

// A spout: from GameStart on it shoots one copy of `liquid` every `sec`
// seconds out of its muzzle, along its own up axis, for `stopTime` seconds or
// without end. The muzzle's place is taken once, at set-up.
class LiquidEmitter : public Component {
    POMKI_COMPONENT(LiquidEmitter, Component)
  public:
    bool emittLoop = true;
    TemplateRef liquid;
    float sec = 0.5f;
    float force = 3;
    float lifeTime = 10;  // 0 or less: particles stay
    float stopTime = 0;   // 0 or less: emission never ends
    Ref<GameObject> muzzlePoint;
    Vector3 _muzzlePosition;
    float liquidSize = 1;
    Vector3 size{1, 1, 1};
    float mass = 1;
    float _gravity = 1;
    bool positionNoise = false;
    // The most particles of this emitter alive at once; the oldest goes when
    // a new one would pass it, so an endless stream without a lifetime keeps
    // the stage within its frame budget. 0 or less: no cap.
    int32_t maxLiveParticles = 300;
    Routine _routine;
    Ref<Animation> _animation;

    void Awake() override;
    // Where and how big particles come out; run at creation and again by a
    // saucer right before it starts the emitter.
    virtual void SetUp();
    void GameStart();
    Routine CreateTimeLimit();
    Routine CreateInfinit();
    virtual void CreateOne();
    void Stop();
    // Particles of this emitter still alive, oldest first.
    int liveParticleCount();
    static void Describe(ClassBuilder<LiquidEmitter>& c);

  private:
    float Interval() const;
    void DropGone();
    std::deque<Ref<GameObject>> live_;
};

}  // namespace pomki
