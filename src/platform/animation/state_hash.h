#pragma once

#include <cstdint>
#include <string_view>

namespace pomki {

// The number an animator knows a state or parameter by: the CRC-32 of its
// name, so hashes written down once stay valid across runs and builds.
int32_t StringToHash(std::string_view name);

}  // namespace pomki
