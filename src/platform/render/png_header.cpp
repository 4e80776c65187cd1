/*
 * Reads the size a PNG claims from its first 24 bytes and refuses it before any decoding. The
 * checks run from the signature to the chunk to the size, each relying on the ones before, and the
 * first that fails sets the reason.
 */
#include "platform/render/png_header.h"

#include <cstring>

namespace pomki {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t BigEndian(const uint8_t* p) {
    // Widened before shifting: a byte promotes to int, where a shift by 24 could reach the sign
    // bit.
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

}  // namespace

bool CheckPngHeader(std::span<const uint8_t> bytes, std::string* why) {
    // Signature, then the IHDR chunk: length 13, type, width, height.
    constexpr size_t kHeaderEnd = 8 + 4 + 4 + 4 + 4;
    // The length is tested first; the fixed offsets read below all lie within these 24 bytes.
    if (bytes.size() < kHeaderEnd || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        *why = "not a PNG file";
        return false;
    }
    if (BigEndian(&bytes[8]) != 13 || std::memcmp(&bytes[12], "IHDR", 4) != 0) {
        *why = "the PNG has no header chunk first";
        return false;
    }
    const uint32_t width = BigEndian(&bytes[16]);
    const uint32_t height = BigEndian(&bytes[20]);
    const std::string size = std::to_string(width) + " × " + std::to_string(height);
    if (width == 0 || height == 0) {
        *why = "the PNG is " + size + " pixels";
        return false;
    }
    // Both limits matter: 8192 × 8192 passes the side limit but has 67,108,864 pixels, against
    // 16,777,216 allowed.
    if (width > kMaxImageSide || height > kMaxImageSide ||
        int64_t{width} * height > kMaxImagePixels) {
        *why = "the PNG claims " + size + " pixels, more than the game decodes (" +
               std::to_string(kMaxImageSide) + " a side, " + std::to_string(kMaxImagePixels) +
               " in all)";
        return false;
    }
    return true;
}

}  // namespace pomki
