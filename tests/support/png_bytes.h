#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pomki::test {

// The first bytes of a PNG whose header says `width` × `height` (8-bit RGBA),
// with a correct checksum, and no pixel data after it: what a decoder sees of a
// file that claims a size before it has to prove it.
inline std::vector<uint8_t> PngHeaderClaiming(uint32_t width, uint32_t height) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto put32 = [&out](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<uint8_t>(v >> shift));
    };
    put32(13);
    const size_t typeAt = out.size();
    for (char c : std::string("IHDR")) out.push_back(static_cast<uint8_t>(c));
    put32(width);
    put32(height);
    for (uint8_t b : {8, 6, 0, 0, 0})
        out.push_back(b);  // depth, RGBA, deflate, filter, no interlace
    uint32_t crc = 0xffffffffu;
    for (size_t i = typeAt; i < out.size(); ++i) {
        crc ^= out[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    put32(crc ^ 0xffffffffu);
    return out;
}

}  // namespace pomki::test
