#pragma once

#include <string_view>

namespace pomki {

// Reads a number written the plain way (decimal digits, an optional '-', for the real types an
// optional fraction and exponent: "12", "-0.5", "1e-3"), the way nearly every number in content
// is written, without the string stream yaml-cpp builds for each scalar (a large menu scene
// holds thousands of them). The value is the one yaml-cpp's conversion gives for the same text.
// False for anything else ("+1", " 1", "0x1f", "010", ".inf", a value out of range): the caller
// then asks yaml-cpp, which decides and words the refusal as before.
bool ReadPlainNumber(std::string_view text, int& out);
bool ReadPlainNumber(std::string_view text, long& out);       // NOLINT(google-runtime-int)
bool ReadPlainNumber(std::string_view text, long long& out);  // NOLINT(google-runtime-int)
bool ReadPlainNumber(std::string_view text, float& out);
bool ReadPlainNumber(std::string_view text, double& out);

// The types ReadPlainNumber takes.
template <class T>
inline constexpr bool kPlainNumberType = false;
template <>
inline constexpr bool kPlainNumberType<int> = true;
template <>
inline constexpr bool kPlainNumberType<long> = true;  // NOLINT(google-runtime-int)
template <>
inline constexpr bool kPlainNumberType<long long> = true;  // NOLINT(google-runtime-int)
template <>
inline constexpr bool kPlainNumberType<float> = true;
template <>
inline constexpr bool kPlainNumberType<double> = true;

}  // namespace pomki
