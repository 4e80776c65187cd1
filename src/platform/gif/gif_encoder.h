#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/render/image.h"

namespace pomki {

class AtomicFile;

// Frames of one size written as an animated GIF (giflib): each frame quantised to its own
// 256-colour palette (median cut), shown for `delayCentiseconds`, the whole looping `loops`
// times (0: for ever). `progress` hears the fraction done after each frame and may return
// false to stop. Any thread; errors as text.
bool EncodeGif(const std::vector<Image>& frames, int delayCentiseconds, int loops, AtomicFile& out,
               const std::function<bool(float)>& progress, std::string* error);

}  // namespace pomki
