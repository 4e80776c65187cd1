/*
 * Filters entering colliders by layer, hands the splash template to the object's ISeaAreaCollided
 * if it has one, and plays the water sound.
 */
#include "hazards/sea_area.h"

#include "platform/core/registry.h"

#include "core/layers.h"
#include "hazards/i_sea_area_collided.h"
#include "platform/engine_audio/audio_source.h"
#include "platform/physics2d/collider2d.h"

namespace pomki {

POMKI_REGISTER(SeaArea);

void SeaArea::Describe(ClassBuilder<SeaArea>& c) {
    c.Field("psWaterSplash", &SeaArea::psWaterSplash)
        .Field("layerMask", &SeaArea::layerMask)
        .Field("Audio", &SeaArea::Audio);
}

void SeaArea::OnTriggerEnter2D(Collider2D& other) {
    GameObject* o = other.gameObject();
    if (!Helper::LayerInLayerMask(o->layer(), layerMask)) return;
    // The template is passed on even when it is empty, so an implementation has to test it before
    // use.
    if (ISeaAreaCollided* reaction = o->GetComponent<ISeaAreaCollided>())
        reaction->OnCollidedSeaArea(psWaterSplash);
    if (engine::AudioSource* audio = Audio.get()) audio->Play();
}

}  // namespace pomki
