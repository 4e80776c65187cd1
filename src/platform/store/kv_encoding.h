#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/kv_store.h"

namespace pomki {

// How entries are written inside the store's rows. Save files outlive game
// versions, so none of this may change meaning once shipped.
//
// Kind codes: Int 1, Text 2, Bool 3, IntArray 4, TextArray 5. A code this game
// does not know (a newer game's kind) reads as absent.
int64_t KindCode(KvKind kind);
std::optional<KvKind> KindFromCode(int64_t code);

// Arrays are one blob each, so an array is replaced whole by one row write.
// Byte order is fixed (little-endian) so a save reads the same on any device.
// Int array: 4 bytes per entry. Text array: per entry a 4-byte length, then
// its bytes. An empty array is an empty blob, which is still a value, unlike
// an absent key.
std::string EncodeIntArray(std::span<const int32_t> values);
std::string EncodeTextArray(std::span<const std::string> values);

// nullopt when the bytes are not a whole array of that kind.
std::optional<std::vector<int32_t>> DecodeIntArray(std::string_view bytes);
std::optional<std::vector<std::string>> DecodeTextArray(std::string_view bytes);

}  // namespace pomki
