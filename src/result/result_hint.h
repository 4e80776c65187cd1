#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// The words of the result screen's hint balloon, written into the Text on its own object when
// the balloon first shows: how many hearts the next gate still needs (the gate the hearts
// counter shows), and what helps after this clear: shorter lines when it won fewer than three
// hearts, going on when it won all three.
class ResultHint : public Component {
    POMKI_COMPONENT(ResultHint, Component)
  public:
    void Start() override;
    // The text for `held` hearts, a gate at `gateStage` (1-based) needing `need`, after a clear
    // worth `clearHearts`.
    static std::string HintText(int32_t held, int gateStage, int32_t need, int32_t clearHearts);
};

}  // namespace pomki
