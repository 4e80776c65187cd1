/*
 * Offers one bound operation that loads STAGE_1 directly, without looking at the save data or the
 * stage table.
 */
#include "navigation/clickbutton.h"

#include "platform/core/registry.h"

#include "core/scene_names.h"
#include "platform/core/world.h"

namespace pomki {

POMKI_REGISTER(clickbutton);

void clickbutton::Describe(ClassBuilder<clickbutton>& c) {
    c.Method("startbutton", &clickbutton::startbutton);
}

void clickbutton::startbutton() {
    SceneManager::LoadScene(SceneName::STAGE_1);
}

}  // namespace pomki
