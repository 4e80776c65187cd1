#pragma once

#include <filesystem>

#include "sound.h"

namespace pomki::soundgen {

// 32-bit float WAV, for checking renders with other tools (sox). False on failure.
bool WriteWav(const Sound& sound, const std::filesystem::path& file);

}  // namespace pomki::soundgen
