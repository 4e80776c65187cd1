/*
 * Registers the counter component and exposes its label reference to the scene data.
 */
#include "goals/ui_rescue_pomki_counter.h"

#include "platform/core/registry.h"

#include "platform/ui/text.h"

namespace pomki {

POMKI_REGISTER(UIRescuePomkiCounter);

void UIRescuePomkiCounter::Describe(ClassBuilder<UIRescuePomkiCounter>& c) {
    c.Field("_text", &UIRescuePomkiCounter::_text);
}

}  // namespace pomki
