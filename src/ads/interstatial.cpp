#include "ads/interstatial.h"

namespace pomki {
POMKI_REGISTER(Interstatial);
}  // namespace pomki
