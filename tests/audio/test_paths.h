#pragma once

#include <filesystem>

namespace pomki {

// The game's generated clips, found from the test data folder (tests/data).
inline std::filesystem::path ClipDir() {
    return std::filesystem::path(POMKI_TEST_DATA_DIR).parent_path().parent_path() / "content" /
           "clips";
}

}  // namespace pomki
