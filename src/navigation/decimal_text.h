#pragma once

#include <optional>
#include <string_view>

namespace pomki {

// A whole decimal number written in a label or a button's argument ("18",
// " 20", "-1"), surrounding spaces allowed; nothing for any other text.
std::optional<int> ParseDecimal(std::string_view text);

}  // namespace pomki
