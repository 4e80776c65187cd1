#pragma once

#include <string>
#include <variant>

namespace pomki {

// The one optional argument of a scene-callable operation.
enum class ArgKind { None, Bool, Int, Float, String };
using Argument = std::variant<std::monostate, bool, int, float, std::string>;

inline ArgKind KindOf(const Argument& a) {
    return static_cast<ArgKind>(a.index());
}
const char* ArgKindName(ArgKind kind);

}  // namespace pomki
