#pragma once

#include <filesystem>
#include <string>

#include "sound.h"

namespace pomki::soundgen {

// Encodes with libvorbisenc at a VBR quality (−0.1 … 1). The stream serial
// is fixed so the same sound always gives the same bytes. False with `error`
// on failure.
bool WriteOgg(const Sound& sound, const std::filesystem::path& file, float quality,
              std::string& error);

}  // namespace pomki::soundgen
