/*
 * Trims the text, drops one leading plus sign, and accepts the rest only if from_chars consumes
 * all of it.
 */
#include "navigation/decimal_text.h"

#include <charconv>

namespace pomki {

std::optional<int> ParseDecimal(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
    if (text.starts_with('+')) text.remove_prefix(1);  // from_chars takes '-' only
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check turns away text such as "18a"; ec covers missing digits and values too large
    // for int.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace pomki
