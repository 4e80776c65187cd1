#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pomki::test {

// Lines of `text` (without their ends).
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The icon sizes the build draws (tools/icongen/CMakeLists.txt).
inline const std::vector<int>& IconSizes() {
    static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

}  // namespace pomki::test
