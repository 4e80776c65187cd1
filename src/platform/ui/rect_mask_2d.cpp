#include "platform/ui/rect_mask_2d.h"

namespace pomki {

POMKI_REGISTER(RectMask2D);

}  // namespace pomki
