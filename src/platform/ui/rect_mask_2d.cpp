/*
 * Registers the mask component, which declares no fields of its own.
 */
#include "platform/ui/rect_mask_2d.h"

#include "platform/core/registry.h"

namespace pomki {

POMKI_REGISTER(RectMask2D);

}  // namespace pomki
