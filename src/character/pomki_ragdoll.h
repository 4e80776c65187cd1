#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry_fwd.h"
#include "platform/core/routine.h"
#include "platform/engine_audio/audio_clip_field.h"

namespace pomki {

class Collision2D;
class Rigidbody2D;
class SkinnedMeshRenderer;
class SpringJoint2D;
namespace engine {
class AudioSource;
}

// The main character, on the root of its rigged model: posed by its idle
// animation with kinematic bones until play starts, then a ragdoll. It eats
// the seeds that touch its seed-sensing parts, reaches for a grabbable object
// with its upper spine and arms, turns light in the sea, and at the stage's
// loss shows its dead face and lets its soul rise.
class PomkiRagdoll : public Component {
    POMKI_COMPONENT(PomkiRagdoll, Component)
  public:
    static constexpr const char* kSpringBonePath = "Model/PomkiAmt/Spine.000/Spine.001/Spine.002";
    static constexpr const char* kBodyMeshPath = "Model/Body_Applied";

    ClipPtr deadClip;
    Ref<engine::AudioSource> _audioSource;
    Ref<Animator> _animator;
    std::vector<Ref<Rigidbody2D>> _rigidbodys;
    Ref<SpringJoint2D> _springJoint;
    Ref<SkinnedMeshRenderer> _meshRend;
    std::string seaCollidedMessage = "およげないよ……";
    int32_t _hashIdle = Animator::StringToHash("Idle");
    TemplateRef soulTemplate;
    Ref<GameObject> head;
    Ref<GameObject> armL;
    Ref<GameObject> armR;
    Vector3 armIKOffset{0, 0, 0};  // Euler degrees, applied in each arm's own frame
    float armLength = 1;           // arm stretch per world unit of grab distance

    int32_t himawari_tabeta() const { return himawari_tabeta_; }
    void SetHimawari_tabeta(int32_t count) { himawari_tabeta_ = count; }

    void HimawariEatSubscribe();
    Routine RagdollEnable();
    void RagdollDisable();
    void IdleAnimationEnable(bool value);
    // Hosted by the grabbable object: runs until that object goes (or this character does).
    Routine Grab(GameObject* grabObj);
    void ArmIK(GameObject* grabObj);
    void Eat(const Collision2D& col);
    void GameStart();
    void CollidedSeaArea();
    void Dead(const std::string& _);

    void Awake() override;
    static void Describe(ClassBuilder<PomkiRagdoll>& c);

  private:
    int32_t himawari_tabeta_ = 0;
};

}  // namespace pomki
