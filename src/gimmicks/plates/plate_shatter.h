#pragma once

#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pomki {

class Plate;

// What a plate leaves when it breaks: bursts of falling shards in its colour
// spread along its length, and one breaking sound. `Shatter` is wired to the
// plate's `brokenEvent`.
class PlateShatter : public Component {
    POMKI_COMPONENT(PlateShatter, Component)
  public:
    static constexpr int kMaxBursts = 8;

    TemplateRef shards;         // a one-off particle burst with its sound (not playing)
    float shardSpacing = 1.2f;  // world units of plate per burst

    void Shatter();
    static void Describe(ClassBuilder<PlateShatter>& c);

    // Bursts for a plate `width` long: one per `spacing`, at least one.
    static int BurstsFor(float width, float spacing);
};

}  // namespace pomki
