/*
 * Registers the Interstatial component, which adds no behaviour of its own.
 */
#include "ads/interstatial.h"

#include "platform/core/registry.h"

namespace pomki {
POMKI_REGISTER(Interstatial);
}  // namespace pomki
