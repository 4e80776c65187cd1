/*
 * Turns a scroll position into the nearest block of the list and writes that block's stage range
 * into the Text on the same object. Start and Update both go through Show, which works from the
 * current position and uses shown_ to touch the label only when the block changes.
 */
#include "stage_select/stage_list_caption.h"

#include "platform/core/registry.h"

#include <cmath>

#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace pomki {

POMKI_REGISTER(StageListCaption);

void StageListCaption::Describe(ClassBuilder<StageListCaption>& c) {
    c.Field("scrollRect", &StageListCaption::scrollRect)
        .Field("firstStages", &StageListCaption::firstStages);
}

std::string StageListCaption::CaptionOf(int32_t first) {
    return "ステージ " + std::to_string(first) + "-" + std::to_string(first + 9);
}

void StageListCaption::Start() {
    Show();
}

void StageListCaption::Update() {
    Show();
}

void StageListCaption::Show() {
    const ScrollRect* scroll = scrollRect.get();
    Text* text = GetComponent<Text>();
    if (!scroll || !text || firstStages.empty()) return;
    // 1 at the top block, 0 at the last; elastic pulls past the ends read as the end blocks.
    const int last = static_cast<int>(firstStages.size()) - 1;
    const float fromTop = 1 - scroll->verticalNormalizedPosition();
    // With ten entries last is 9, so a position of 0.75 gives 0.25 * 9 = 2.25, block 2; block 3
    // takes over from 2.5.
    int block = static_cast<int>(std::lround(fromTop * static_cast<float>(last)));
    block = block < 0 ? 0 : (block > last ? last : block);
    // shown_ starts at -1, which no clamped block equals, so the first usable pass writes the
    // caption.
    if (block == shown_) return;
    shown_ = block;
    text->SetText(CaptionOf(firstStages[static_cast<size_t>(block)]));
}

}  // namespace pomki
