#pragma once

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Text;

// A HUD slot for a rescued-parts count: it holds its label and does nothing
// with it; the scene may write into the label through other components.
class UIRescuePomkiCounter : public Component {
    POMKI_COMPONENT(UIRescuePomkiCounter, Component)
  public:
    Ref<Text> _text;
    static void Describe(ClassBuilder<UIRescuePomkiCounter>& c);
};

}  // namespace pomki
