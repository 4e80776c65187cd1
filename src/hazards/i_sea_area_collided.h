#pragma once

#include "platform/content/template.h"

namespace pomki {

// What a body does on falling into the sea; the sea calls it on the entering
// collider's own object, with the splash effect to show.
class ISeaAreaCollided {
  public:
    virtual ~ISeaAreaCollided() = default;
    virtual void OnCollidedSeaArea(const TemplateRef& effect) = 0;
};

}  // namespace pomki
