/*
 * Builds the whole WAV in memory, a 44-byte header and then the planar channels interleaved as
 * floats, and writes it in one go.
 */
#include "wav_writer.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace pomki::soundgen {
namespace {

// Low byte first, as RIFF needs on any host: 0x1234 in 2 bytes becomes 34 12.
void Put(std::string& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

bool WriteWav(const Sound& sound, const std::filesystem::path& file) {
    const uint32_t channels = static_cast<uint32_t>(sound.channels());
    const uint32_t dataBytes = static_cast<uint32_t>(sound.frames() * channels * 4);
    std::string b = "RIFF";
    // Counts what follows this field: 36 more header bytes plus the samples.
    Put(b, 36 + dataBytes, 4);
    b += "WAVEfmt ";
    Put(b, 16, 4);
    Put(b, 3, 2);  // IEEE float
    Put(b, channels, 2);
    Put(b, kRate, 4);
    Put(b, kRate * channels * 4, 4);
    Put(b, channels * 4, 2);
    Put(b, 32, 2);
    b += "data";
    Put(b, dataBytes, 4);
    for (size_t i = 0; i < sound.frames(); ++i)
        for (uint32_t c = 0; c < channels; ++c) {
            // The right channel must be at least as long as the left.
            float x = c == 0 ? sound.left[i] : sound.right[i];
            uint32_t u;
            // Copies the bits; a cast would round the sample to an integer.
            std::memcpy(&u, &x, 4);
            Put(b, u, 4);
        }
    std::ofstream out(file, std::ios::binary);
    out << b;
    return static_cast<bool>(out);
}

}  // namespace pomki::soundgen
