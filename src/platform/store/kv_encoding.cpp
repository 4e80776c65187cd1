/*
 * Turns kinds into stored integers and arrays into blobs, and back. No entry count is written: an
 * int array's follows from the blob's size, and a text array is read until its bytes run out.
 * Input that ends too early gives nothing, not the part read so far.
 */
#include "platform/store/kv_encoding.h"

namespace pomki {
namespace {

// Shifting, not copying memory, fixes the order on any machine: 258 becomes 02 01 00 00.
void AppendU32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

// Needs at least 4 bytes, which the callers check. The uint8_t cast keeps a byte of 0x80 or more
// from spreading its sign into the higher bits.
uint32_t ReadU32(std::string_view bytes) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t{static_cast<uint8_t>(bytes[i])} << (8 * i);
    return value;
}

}  // namespace

int64_t KindCode(KvKind kind) {
    switch (kind) {
        case KvKind::Int:
            return 1;
        case KvKind::Text:
            return 2;
        case KvKind::Bool:
            return 3;
        case KvKind::IntArray:
            return 4;
        case KvKind::TextArray:
            return 5;
    }
    // Reached only by a value outside the enum; KindFromCode knows no 0, so such a row would read
    // as absent.
    return 0;
}

std::optional<KvKind> KindFromCode(int64_t code) {
    switch (code) {
        case 1:
            return KvKind::Int;
        case 2:
            return KvKind::Text;
        case 3:
            return KvKind::Bool;
        case 4:
            return KvKind::IntArray;
        case 5:
            return KvKind::TextArray;
        default:
            return std::nullopt;
    }
}

std::string EncodeIntArray(std::span<const int32_t> values) {
    std::string out;
    out.reserve(values.size() * 4);
    for (int32_t value : values) AppendU32(out, static_cast<uint32_t>(value));
    return out;
}

std::string EncodeTextArray(std::span<const std::string> values) {
    std::string out;
    for (const std::string& value : values) {
        AppendU32(out, static_cast<uint32_t>(value.size()));
        out += value;
    }
    return out;
}

std::optional<std::vector<int32_t>> DecodeIntArray(std::string_view bytes) {
    if (bytes.size() % 4 != 0) return std::nullopt;
    std::vector<int32_t> values;
    values.reserve(bytes.size() / 4);
    for (size_t at = 0; at < bytes.size(); at += 4) {
        values.push_back(static_cast<int32_t>(ReadU32(bytes.substr(at, 4))));
    }
    return values;
}

std::optional<std::vector<std::string>> DecodeTextArray(std::string_view bytes) {
    std::vector<std::string> values;
    while (!bytes.empty()) {
        if (bytes.size() < 4) return std::nullopt;
        uint32_t size = ReadU32(bytes);
        bytes.remove_prefix(4);
        // Checked before the bytes are taken: a length of 9 with 3 bytes left is refused. A length
        // of 0 is a valid empty text.
        if (size > bytes.size()) return std::nullopt;
        values.emplace_back(bytes.substr(0, size));
        bytes.remove_prefix(size);
    }
    return values;
}

}  // namespace pomki
