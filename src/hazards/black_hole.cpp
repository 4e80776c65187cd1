#include "hazards/black_hole.h"

#include "platform/core/registry.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/layers.h"
#include "core/tags.h"
#include "platform/animation/curve_field.h"
#include "platform/engine_audio/audio_clip_field.h"
#include "platform/engine_audio/audio_source.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

POMKI_REGISTER(BlackHole);

namespace {

// Reached this close, a body is swallowed.
constexpr float kSwallowDistance = 0.2f;

}  // namespace

void BlackHole::Describe(ClassBuilder<BlackHole>& c) {
    c.Field("power", &BlackHole::power)
        .Field("pomki_hosei", &BlackHole::pomki_hosei)
        .Field("layerMask", &BlackHole::layerMask)
        .Field("inryokuCurve", &BlackHole::inryokuCurve)
        .Field("drag_power", &BlackHole::drag_power)
        .Field("clip", &BlackHole::clip)
        .Method("GameStart", &BlackHole::GameStart);
}

void BlackHole::Awake() {
    _col = GetComponent<CircleCollider2D>();
    if (_col) _col->SetEnabled(false);  // nothing is pulled before play
    m_MyAudioSource = GetComponent<engine::AudioSource>();
}

void BlackHole::GameStart() {
    if (_col) _col->SetEnabled(true);
}

void BlackHole::OnTriggerStay2D(Collider2D& other) {
    if (Helper::LayerInLayerMask(other.gameObject()->layer(), layerMask)) Hikiyose(other);
}

void BlackHole::Hikiyose(Collider2D& col) {
    // A collider without a body has nothing to pull (and a fixed one never
    // reaches the middle by itself).
    Rigidbody2D* rb = col.attachedRigidbody();
    if (!rb || !_col) return;
    GameObject* o = col.gameObject();
    const Vector3 d = transform().position() - o->transform().position();
    const float distance = d.magnitude();
    // The authored curve is shaped for the squared distance over the radius.
    const float e = inryokuCurve.Evaluate(distance * distance / _col->radius());
    Vector3 force = distance > 1e-5f ? d / distance * (e * power) : Vector3{};
    if (col.CompareTag(TagName::POMKI)) force = force * pomki_hosei;
    rb->AddForce(force.xy(), ForceMode2D::Force);
    rb->SetDrag(e * drag_power);  // kept after the body leaves

    if (distance > kSwallowDistance) return;
    GameObject::Destroy(o->root());
    if (engine::AudioSource* audio = m_MyAudioSource.get()) audio->PlayOneShot(clip);
    // Destruction waits for the end of the frame: the tag is still there.
    if (o->CompareTag(TagName::POMKI)) {
        if (GameManager* gm = GameManager::Instance()) gm->GameOver("すいこまれちゃった");
    }
}

}  // namespace pomki
