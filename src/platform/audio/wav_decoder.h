#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "platform/audio/decoded_audio.h"

namespace pomki {

// Decodes a RIFF/WAVE file held in memory: PCM 8, 16, 24 or 32-bit and IEEE
// float 32 or 64-bit, plain or WAVE_FORMAT_EXTENSIBLE. On failure returns
// false with `error` saying why.
bool DecodeWav(std::span<const std::byte> bytes, DecodedAudio& out, std::string& error);

}  // namespace pomki
