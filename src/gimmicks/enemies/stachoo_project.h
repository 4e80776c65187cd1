#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Collider2D;
class UIPowerCtrl;

// A projectile: each time the character comes into its zone, the power gauge
// loses `HPvalue`. The character's parts all carry "Pomki", so one touch is
// many parts entering one after another: the gauge is drained when the first
// part comes in while none is inside, and again only after every part has
// left and one enters anew. The projectile stays after a hit.
class stachoo_project : public Component {
    POMKI_COMPONENT(stachoo_project, Component)
  public:
    float HPvalue = 0;
    Ref<UIPowerCtrl> _powCtrl;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    // Character parts inside the zone now.
    int partsInside();
    static void Describe(ClassBuilder<stachoo_project>& c);

  private:
    std::vector<Ref<Collider2D>> inside_;
};

}  // namespace pomki
