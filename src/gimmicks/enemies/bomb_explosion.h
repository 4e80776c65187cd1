#pragma once

#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// A bomb with a fuse: armed but still until play starts, then counting down in
// scaled time; when the fuse is out it leaves an explosion where it stands and
// is gone.
class bomb_explosion : public Component {
    POMKI_COMPONENT(bomb_explosion, Component)
  public:
    TemplateRef explosion;
    float timer_count_sec = 10;  // fuse left, seconds

    void Awake() override;
    // Wired to a stage-start list: lights the fuse.
    void GameStart();
    void Update() override;
    static void Describe(ClassBuilder<bomb_explosion>& c);
};

}  // namespace pomki
