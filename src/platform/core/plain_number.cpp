#include "platform/core/plain_number.h"

#include <charconv>
#include <system_error>

namespace pomki {
namespace {

bool PlainNumberDigit(char c) {
    return c >= '0' && c <= '9';
}

// "-"? ("0" | [1-9][0-9]*): no sign, spaces or base prefix, and no leading zero (which the
// stream yaml-cpp reads with would take for octal).
bool PlainNumberInteger(std::string_view s) {
    size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    if (s[i] == '0') return i + 1 == s.size();
    for (; i < s.size(); ++i) {
        if (!PlainNumberDigit(s[i])) return false;
    }
    return true;
}

// "-"? [0-9]+ ("." [0-9]+)? ([eE] [+-]? [0-9]+)?: every character is one the stream reads into
// the number, so both readers see the same digits.
bool PlainNumberReal(std::string_view s) {
    size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
    auto digits = [&] {
        const size_t from = i;
        while (i < s.size() && PlainNumberDigit(s[i])) ++i;
        return i > from;
    };
    if (!digits()) return false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == s.size();
}

template <class T>
bool PlainNumberRead(std::string_view s, bool plain, T& out) {
    if (!plain) return false;
    T value{};
    // Both round to nearest; a value out of range is left to yaml-cpp, which refuses it or
    // accepts it in its own way.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size()) return false;
    out = value;
    return true;
}

}  // namespace

bool ReadPlainNumber(std::string_view text, int& out) {
    return PlainNumberRead(text, PlainNumberInteger(text), out);
}
bool ReadPlainNumber(std::string_view text, long& out) {  // NOLINT(google-runtime-int)
    return PlainNumberRead(text, PlainNumberInteger(text), out);
}
bool ReadPlainNumber(std::string_view text, long long& out) {  // NOLINT(google-runtime-int)
    return PlainNumberRead(text, PlainNumberInteger(text), out);
}
bool ReadPlainNumber(std::string_view text, float& out) {
    return PlainNumberRead(text, PlainNumberReal(text), out);
}
bool ReadPlainNumber(std::string_view text, double& out) {
    return PlainNumberRead(text, PlainNumberReal(text), out);
}

}  // namespace pomki
