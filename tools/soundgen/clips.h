#pragma once

#include <vector>

#include "sound.h"

namespace pomki::soundgen {

// The game's music and jingle, each named as the game asks for it.
Sound Lilac();          // the home and stage theme, F major, looping
Sound IkarinoTettui();  // the boss theme, D minor, looping
Sound Decision25();     // the stage-clear jingle

// The effects, each named as the game's authored lists refer to them.
std::vector<Sound> Effects();

}  // namespace pomki::soundgen
