#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pomki {

// The largest picture the game decodes. A screenshot of a 1440 × 3200 phone
// fits with room; a file whose header claims 30,000 × 30,000 (3.6 GB of
// pixels, or a crash inside the decoder) is refused before a byte is decoded.
inline constexpr int kMaxImageSide = 8192;
inline constexpr int64_t kMaxImagePixels = int64_t{4096} * 4096;

// Checks the bytes of a PNG file before decoding: the signature, an IHDR
// chunk first, and a size of at least 1 × 1 within the limits above. False
// with `why` filled (for the log line) otherwise.
bool CheckPngHeader(std::span<const uint8_t> bytes, std::string* why);

}  // namespace pomki
