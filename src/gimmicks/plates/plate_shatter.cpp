/*
 * Spawns copies of one shard template along the plate's own right axis. Shatter measures the
 * plate's width from its world scale, lets BurstsFor choose the number of copies, then places,
 * tints and plays each one. It reads the transform and renderer of its own object, so it belongs
 * on the plate and must run while that still exists.
 */
#include "gimmicks/plates/plate_shatter.h"

#include <cmath>

#include "gimmicks/plates/color_change_of_plate.h"
#include "platform/core/registry.h"
#include "platform/engine_audio/audio_source.h"
#include "platform/graphics/material.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/renderer.h"

namespace pomki {

POMKI_REGISTER(PlateShatter);

void PlateShatter::Describe(ClassBuilder<PlateShatter>& c) {
    c.Field("shards", &PlateShatter::shards)
        .Field("shardSpacing", &PlateShatter::shardSpacing)
        .Method("Shatter", &PlateShatter::Shatter);
}

// At a spacing of 1.2, a width of 6 gives 5 bursts, 0.5 rounds to 0 and is raised to 1, and 12
// gives 10 and is cut to kMaxBursts. A width or spacing that is zero, negative or NaN gives 1,
// which also avoids the division.
int PlateShatter::BurstsFor(float width, float spacing) {
    if (!(width > 0) || !(spacing > 0)) return 1;
    int n = static_cast<int>(std::lround(width / spacing));
    return n < 1 ? 1 : (n > kMaxBursts ? kMaxBursts : n);
}

void PlateShatter::Shatter() {
    if (!shards) return;
    const Transform& t = transform();
    float width = std::fabs(t.lossyScale().x);
    Vector2 along = t.right();
    Vector3 center = t.position();
    // The shards take the plate's colour as it looks now, worn or not.
    Color tint{1, 1, 1, 1};
    if (Renderer* r = GetComponent<Renderer>())
        tint = r->material()->GetColor(ColorChangeOfPlate::kColorProperty);
    int bursts = BurstsFor(width, shardSpacing);
    for (int i = 0; i < bursts; ++i) {
        // Each burst sits in the middle of its equal share of the width: 5 bursts over a width of
        // 6 land at -2.4, -1.2, 0, 1.2 and 2.4 from the centre.
        float offset = width * ((static_cast<float>(i) + 0.5f) / static_cast<float>(bursts) - 0.5f);
        Vector3 at{center.x + along.x * offset, center.y + along.y * offset, center.z};
        GameObject* burst = GameObject::Instantiate(*shards, at, t.rotationZ());
        if (!burst) continue;
        if (auto* ps = burst->GetComponent<ParticleSystem>()) {
            ps->startColor = tint;
            ps->Play();
        }
        // One sound for the whole plate.
        if (auto* audio = burst->GetComponent<engine::AudioSource>(); audio && i == 0)
            audio->Play();
    }
}

}  // namespace pomki
