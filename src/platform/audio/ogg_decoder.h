#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/decoded_audio.h"

namespace pomki {

// Decodes an Ogg Vorbis file held in memory with libvorbisfile. Chained
// streams must keep one sample rate and channel count. On failure returns
// false with `error` saying why.
bool DecodeOgg(std::span<const std::byte> bytes, DecodedAudio& out, std::string& error);

// Reads only the header: rate, channels and the length in frames (0 when the
// stream does not say). False with `error` when it does not open.
bool ReadOggHeader(std::span<const std::byte> bytes, int& sampleRate, int& channels,
                   int64_t& frames, std::string& error);

}  // namespace pomki
