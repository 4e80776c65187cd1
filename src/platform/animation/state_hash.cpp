/*
 * Computes a CRC-32 byte by byte, using a 256-entry table built at compile time.
 */
#include "platform/animation/state_hash.h"

#include <array>

namespace pomki {

namespace {
constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        // Shifts out one bit per step and folds in the polynomial when that bit was 1.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kTable = MakeTable();
}  // namespace

int32_t StringToHash(std::string_view name) {
    uint32_t crc = 0xFFFFFFFFu;
    for (char ch : name) crc = kTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
    // Hashes with the top bit set come out negative.
    return static_cast<int32_t>(crc ^ 0xFFFFFFFFu);
}

}  // namespace pomki
