#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "platform/audio/decoded_audio.h"

namespace pomki {

// Decodes an Ogg Vorbis file held in memory with libvorbisfile. Chained
// streams must keep one sample rate and channel count. On failure returns
// false with `error` saying why.
bool DecodeOgg(std::span<const std::byte> bytes, DecodedAudio& out, std::string& error);

}  // namespace pomki
