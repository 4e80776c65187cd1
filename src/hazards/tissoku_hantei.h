#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Collider2D;

// A removal zone (below the stage): whatever enters it is logged and destroyed.
class tissoku_hantei : public Component {
    POMKI_COMPONENT(tissoku_hantei, Component)
  public:
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace pomki
