#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pomki {

class Plate;

// The crack drawing of a plate: its authored crack objects appear one by one
// as the plate wears, the first at a quarter of its hit points gone when it
// has three, so a player sees a plate weaken before it breaks.
class PlateCracks : public Component {
    POMKI_COMPONENT(PlateCracks, Component)
  public:
    Ref<Plate> plate;
    std::vector<Ref<GameObject>> cracks;  // in the order they appear

    void Awake() override;
    void LateUpdate() override;
    static void Describe(ClassBuilder<PlateCracks>& c);

    // How many of `count` cracks show at damage ratio `ratio` (0 to 1).
    static int ShownAt(float ratio, int count);

  private:
    void Show(int shown);
    int shown_ = -1;
};

}  // namespace pomki
