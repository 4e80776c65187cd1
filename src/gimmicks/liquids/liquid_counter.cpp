/*
 * Keeps a list of the colliders that entered the trigger and derives `liquidCount` from its size,
 * pruning the list on enter, on exit and whenever Refresh is called from outside.
 */
#include "gimmicks/liquids/liquid_counter.h"

#include "platform/core/registry.h"

#include <algorithm>

#include "gimmicks/liquids/live_objects.h"
#include "platform/physics2d/collider2d.h"

namespace pomki {

POMKI_REGISTER(LiquidCounter);

void LiquidCounter::Describe(ClassBuilder<LiquidCounter>& c) {
    c.Field("liquidCount", &LiquidCounter::liquidCount);
}

void LiquidCounter::OnTriggerEnter2D(Collider2D& other) {
    inside_.push_back(&other);
    Refresh();
}

void LiquidCounter::OnTriggerExit2D(Collider2D& other) {
    auto it = std::find_if(inside_.begin(), inside_.end(),
                           [&other](const Ref<Collider2D>& r) { return r.get() == &other; });
    if (it != inside_.end()) inside_.erase(it);
    Refresh();
}

int32_t LiquidCounter::Refresh() {
    // The null test must come first, as an absent entry has no object to ask. Of three entries
    // with one pending destruction, two remain.
    std::erase_if(inside_,
                  [](const Ref<Collider2D>& r) { return !r || r->gameObject()->destroyPending(); });
    liquidCount = static_cast<int32_t>(inside_.size());
    return liquidCount;
}

}  // namespace pomki
