#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class Collider2D;

// A goal zone that clears the stage the moment four distinct parts of the
// character ("Pomki" objects) are inside it together.
class GoalPoint : public Component {
    POMKI_COMPONENT(GoalPoint, Component)
  public:
    static inline const std::string _tagPomki = "Pomki";
    std::vector<Ref<GameObject>> objList;  // the "Pomki" objects inside now

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    static void Describe(ClassBuilder<GoalPoint>& c);
};

}  // namespace pomki
