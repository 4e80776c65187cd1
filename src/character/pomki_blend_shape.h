#pragma once

#include <cstdint>

namespace pomki {

// The expression blend shapes of the character's body mesh, by index.
enum class PomkiBlendShape : int32_t {
    ω = 0,         // ω mouth
    ひし形 = 1,    // diamond mouth
    やったー = 2,  // cheering
    ワー = 3,      // wailing
    口 = 4,        // square mouth
    三角 = 5,      // triangle mouth
    Pakkuman = 6,  // chomping
    batu = 7,      // × eyes
};

}  // namespace pomki
