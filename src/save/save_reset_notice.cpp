/*
 * Opens a panel at start when the world reports a damaged save, and hides it again through Close.
 */
#include "save/save_reset_notice.h"

#include "platform/core/registry.h"

#include "platform/core/world.h"

namespace pomki {

POMKI_REGISTER(SaveResetNotice);

void SaveResetNotice::Describe(ClassBuilder<SaveResetNotice>& c) {
    c.Field("panel", &SaveResetNotice::panel).Method("Close", &SaveResetNotice::Close);
}

void SaveResetNotice::Start() {
    GameObject* message = panel.get();
    // The flag is set only when the panel really opens, so a start without a panel or without
    // damage does not use it up.
    if (!message || _shown || World::Get().damagedSave().empty()) return;
    _shown = true;
    message->SetActive(true);
}

void SaveResetNotice::Close() {
    if (GameObject* message = panel.get()) message->SetActive(false);
}

}  // namespace pomki
