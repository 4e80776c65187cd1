/*
 * Takes the rigged character from animation to physics to its end: Awake gathers the bones and
 * makes them kinematic under the idle animation, GameStart hands them to physics, and Dead runs as
 * a listener on GameManager's gameOverMethod. In between, seed relays on the body parts call Eat,
 * while a grabbable object hosts Grab, which ties the spine spring to it and keeps re-aiming the
 * arms. CollidedSeaArea does not call Dead itself; it only reports the loss to GameManager.
 */
#include "character/pomki_ragdoll.h"

#include "platform/core/registry.h"

#include "character/eaten_seed.h"
#include "character/pomki_blend_shape.h"
#include "core/game_manager.h"
#include "gimmicks/collision_relays.h"
#include "platform/camera/camera.h"
#include "platform/engine_audio/audio_source.h"
#include "platform/graphics/skinned_mesh_renderer.h"
#include "platform/physics2d/collision2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/physics2d/spring_joint2d.h"
#include "sound/sound_manager.h"
#include "ui/ui_manager.h"

namespace pomki {

POMKI_REGISTER(PomkiRagdoll);

namespace {

constexpr const char* kSeedTag = "HimawariSeed";
constexpr float kSeaMass = 0.3f;

void SetWeight(SkinnedMeshRenderer& mesh, PomkiBlendShape shape, float weight) {
    mesh.SetBlendShapeWeight(static_cast<int>(shape), weight);
}

// The connected anchor of a joint is read in the connected body's frame, or in the world
// without one: this is `world` in the frame the joint will read it in.
Vector2 ConnectedAnchorAt(const Rigidbody2D* connected, Vector3 world) {
    // For a connected body at (5, 2), unrotated and at scale 1, the world point (6, 2) becomes (1,
    // 0).
    if (!connected) return world.xy();
    return connected->transform().InverseTransformPoint(world).xy();
}

}  // namespace

void PomkiRagdoll::Describe(ClassBuilder<PomkiRagdoll>& c) {
    c.Field("deadClip", &PomkiRagdoll::deadClip)
        .Property("himawari_tabeta", &PomkiRagdoll::himawari_tabeta,
                  &PomkiRagdoll::SetHimawari_tabeta)
        .Field("seaCollidedMessage", &PomkiRagdoll::seaCollidedMessage)
        .Field("soulTemplate", &PomkiRagdoll::soulTemplate)
        .Field("head", &PomkiRagdoll::head)
        .Field("armL", &PomkiRagdoll::armL)
        .Field("armR", &PomkiRagdoll::armR)
        .Field("armIKOffset", &PomkiRagdoll::armIKOffset)
        .Field("armLength", &PomkiRagdoll::armLength)
        .Method("HimawariEatSubscribe", &PomkiRagdoll::HimawariEatSubscribe)
        .Method("RagdollDisable", &PomkiRagdoll::RagdollDisable)
        .Method("IdleAnimationEnable", &PomkiRagdoll::IdleAnimationEnable)
        .Method("GameStart", &PomkiRagdoll::GameStart)
        .Method("CollidedSeaArea", &PomkiRagdoll::CollidedSeaArea)
        .Method("Dead", &PomkiRagdoll::Dead);
}

void PomkiRagdoll::Awake() {
    _audioSource = GetComponent<engine::AudioSource>();
    _animator = GetComponentInChildren<Animator>();
    _rigidbodys.clear();
    for (Rigidbody2D* rb : gameObject()->GetComponentsInChildren<Rigidbody2D>())
        _rigidbodys.emplace_back(rb);

    if (Transform* bone = transform().Find(kSpringBonePath)) {
        _springJoint = bone->gameObject()->GetComponent<SpringJoint2D>();
        // Off until Grab gives it something to hold; enabled with no connected body, it would pull
        // the spine towards a fixed point in the world.
        if (SpringJoint2D* spring = _springJoint.get()) spring->SetEnabled(false);
    }
    if (Transform* body = transform().Find(kBodyMeshPath))
        _meshRend = body->gameObject()->GetComponentInChildren<SkinnedMeshRenderer>();

    if (GameManager* gm = GameManager::Instance())
        gm->gameOverMethod.Add(this, [this](const std::string& text) { Dead(text); });

    HimawariEatSubscribe();
    // Comes after the animator and the bone list are filled, since it works on both.
    RagdollDisable();
}

void PomkiRagdoll::HimawariEatSubscribe() {
    for (CollidingEnterTag* relay : gameObject()->GetComponentsInChildren<CollidingEnterTag>()) {
        // Relays for other tags are passed over here, which is why Eat does not check the tag
        // itself.
        if (relay->tagName != kSeedTag) continue;
        relay->collisionEnterMethod.Add(this, [this](const Collision2D& col) { Eat(col); });
    }
}

void PomkiRagdoll::RagdollDisable() {
    if (Animator* animator = _animator.get()) animator->Play(_hashIdle);
    for (const Ref<Rigidbody2D>& rb : _rigidbodys) {
        if (rb) rb->SetBodyType(RigidbodyType2D::Kinematic);
    }
}

Routine PomkiRagdoll::RagdollEnable() {
    // Restarts idle at time 0 and gives the animator one frame to apply it, so the ragdoll starts
    // from the same pose whatever point the loop had reached.
    if (Animator* animator = _animator.get()) animator->Play(_hashIdle, 0, 0.0f);
    co_await NextFrame();
    // The animator stops before the bodies turn dynamic; left running, it would keep writing the
    // bones that physics now moves.
    if (Animator* animator = _animator.get()) animator->SetEnabled(false);
    for (const Ref<Rigidbody2D>& rb : _rigidbodys) {
        if (rb) rb->SetBodyType(RigidbodyType2D::Dynamic);
    }
}

void PomkiRagdoll::IdleAnimationEnable(bool value) {
    if (Animator* animator = _animator.get()) animator->SetEnabled(value);
}

void PomkiRagdoll::GameStart() {
    // Returns before the bones are dynamic: the routine still has a frame to wait.
    StartRoutine(RagdollEnable());
}

Routine PomkiRagdoll::Grab(GameObject* grabObj) {
    // The routine lives on the grabbable object; these say when either side has gone.
    const Ref<PomkiRagdoll> self = this;
    const Ref<GameObject> target = grabObj;
    if (SpringJoint2D* spring = _springJoint.get()) {
        // May be null. The spring then holds on to the object's world position, and
        // ConnectedAnchorAt leaves the point in world coordinates to match.
        Rigidbody2D* body = grabObj->GetComponent<Rigidbody2D>();
        spring->SetEnabled(true);
        spring->SetConnectedBody(body);
        spring->SetConnectedAnchor(ConnectedAnchorAt(body, grabObj->transform().position()));
    }
    co_await WaitForEndOfFrame();
    // Tested again after each wait, before ArmIK touches either object, because both can be
    // destroyed while the routine is suspended.
    while (self && target) {
        ArmIK(target.get());
        co_await WaitForEndOfFrame();
    }
}

void PomkiRagdoll::ArmIK(GameObject* grabObj) {
    const Vector3 p = grabObj->transform().position();
    GameObject* arms[] = {armL.get(), armR.get()};
    for (GameObject* arm : arms) {
        // LookAt sets the rotation anew, so the offset added in the next loop does not build up
        // from call to call.
        if (arm) arm->transform().LookAt(p);
    }
    for (GameObject* arm : arms) {
        if (arm) arm->transform().Rotate(armIKOffset);
    }
    SpringJoint2D* spring = _springJoint.get();
    // Without a spring the arms still aim at the target; only the stretch needs the spine's
    // position.
    if (!spring) return;
    const float d = Vector2::Distance(spring->transform().position().xy(), p.xy());
    for (GameObject* arm : arms) {
        // The distance is taken from the spine joint rather than from each arm, so both arms get
        // the same stretch: distance 3 with armLength 0.5 gives a y scale of 1.5. The scale is
        // set, not multiplied, so repeated calls do not compound.
        if (arm) arm->transform().SetLocalScale({1, d * armLength, 1});
    }
}

void PomkiRagdoll::Eat(const Collision2D& col) {
    GameObject* seed = col.gameObject.get();
    // The seed is parented to the object holding this component, not to the part it touched.
    if (!seed || !TakeEatenSeed(*seed, *gameObject())) return;
    if (engine::AudioSource* source = _audioSource.get()) source->Play();
    ++himawari_tabeta_;
    if (UIManager* ui = UIManager::Instance())
        ui->SetHimawariCounterText(std::to_string(himawari_tabeta_));
}

void PomkiRagdoll::CollidedSeaArea() {
    for (const Ref<Rigidbody2D>& rb : _rigidbodys) {
        // The mass is per bone, so ten bones would weigh 3 together.
        if (rb) rb->SetMass(kSeaMass);
    }
    if (GameManager* gm = GameManager::Instance()) gm->GameOver(seaCollidedMessage);
}

void PomkiRagdoll::Dead(const std::string& /*_*/) {
    if (SkinnedMeshRenderer* mesh = _meshRend.get()) {
        SetWeight(*mesh, PomkiBlendShape::ω, 100);
        SetWeight(*mesh, PomkiBlendShape::batu, 100);
        SetWeight(*mesh, PomkiBlendShape::ワー, 100);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFXClip_InSoundManager(deadClip);

    const Vector3 at = head ? head->transform().position() : transform().position();
    // Depth is fixed at 0 whatever the head's own z is.
    Vector3 soulAt{at.x, at.y, 0};
    if (const Camera* cam = Camera::main()) {
        const Vector3 min = cam->ScreenToWorldPoint({0, 0, 0});
        const Vector3 max = cam->ScreenToWorldPoint(
            {static_cast<float>(Screen::width()), static_cast<float>(Screen::height()), 0});
        // Keeps the soul's starting point in view when the character has left the screen: with
        // corners at x = -3 and x = 3, a head at x = 5 releases it at 3. Without a main camera the
        // unclamped position is used.
        soulAt.x = mathf::Clamp(at.x, min.x, max.x);
        soulAt.y = mathf::Clamp(at.y, min.y, max.y);
    }
    if (soulTemplate) GameObject::Instantiate(*soulTemplate, soulAt, 0);
}

}  // namespace pomki
