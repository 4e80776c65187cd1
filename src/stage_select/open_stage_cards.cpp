/*
 * Decides once, in Start, which stage cards show their play mark, from the button's state and the
 * picture's sprite at that moment.
 */
#include "stage_select/open_stage_cards.h"

#include "platform/core/registry.h"

#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"
#include "stage_select/stage_list.h"

namespace pomki {

POMKI_REGISTER(OpenStageCards);

void OpenStageCards::Start() {
    for (GameObject* button : StageButtonsInContent()) {
        // The picture is child 2, so a button needs three children.
        if (button->children().size() < 3) continue;
        GameObject* picture = button->children()[2];
        Transform* markAt = picture->transform().Find(kPlayMark);
        if (!markAt) continue;
        GameObject* mark = markAt->gameObject();
        const Button* tap = button->GetComponent<Button>();
        const UIImage* shot = picture->GetComponent<UIImage>();
        const bool open = tap && tap->interactable;
        const bool pictured = shot && shot->sprite;
        // Set both ways, so a mark authored visible is hidden on a locked or pictured card.
        mark->SetActive(open && !pictured);
    }
}

}  // namespace pomki
