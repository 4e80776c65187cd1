#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class ScrollRect;
class Text;

// Names the group of ten a scrolling list of stages shows ("ステージ 21-30"), in the Text on its
// own object. The list holds one block of ten stages per entry of `firstStages`, one block to
// a view, top to bottom; the caption follows the scroll to the block most in view.
class StageListCaption : public Component {
    POMKI_COMPONENT(StageListCaption, Component)
  public:
    Ref<ScrollRect> scrollRect;
    std::vector<int32_t> firstStages;

    void Start() override;
    void Update() override;
    // The caption for the block whose first stage is `first`.
    static std::string CaptionOf(int32_t first);
    static void Describe(ClassBuilder<StageListCaption>& c);

  private:
    void Show();
    int shown_ = -1;
};

}  // namespace pomki
