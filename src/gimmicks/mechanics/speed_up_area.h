#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pomki {

class Collider2D;
class Rigidbody2D;

// A trigger zone that multiplies the velocity of each body of the mask's layers as
// it comes in: once per entry of the body, however many of its colliders cross.
class SpeedUpArea : public Component {
    POMKI_COMPONENT(SpeedUpArea, Component)
  public:
    int32_t layerMask = 0;
    float multiplySpeed = 1;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    static void Describe(ClassBuilder<SpeedUpArea>& c);

  private:
    struct Inside {
        Ref<Rigidbody2D> body;
        int colliders = 0;  // of the body's colliders, how many are inside now
    };
    std::vector<Inside> inside_;
};

}  // namespace pomki
