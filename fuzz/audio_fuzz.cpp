// The clip decoders. The first byte picks one (even: WAV, odd: Ogg Vorbis).
#include <cstddef>
#include <span>
#include <string>

#include "platform/audio/ogg_decoder.h"
#include "platform/audio/wav_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data) + 1, size - 1);
    pomki::DecodedAudio audio;
    std::string error;
    if (data[0] % 2 == 0) {
        pomki::DecodeWav(bytes, audio, error);
    } else {
        pomki::DecodeOgg(bytes, audio, error);
    }
    return 0;
}
