#pragma once

#include <filesystem>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace pomki {

class Content;

// The clips of the content folder: clips/NAME.ogg, else clips/NAME.wav. Each
// file is decoded once and the clip shared for the rest of the run, so loading
// a scene again, or another scene naming the same clip, never decodes again.
// A file that does not decode is logged once and stays absent. Main thread only.
class ClipLibrary {
  public:
    // The file of a clip name, or empty when the name is not valid or no file has it.
    static std::filesystem::path FileOf(const Content& content, std::string_view name);
    // The clip of a file, decoded on first use; nullptr when it does not decode.
    static ClipPtr Load(const std::filesystem::path& file);
};

}  // namespace pomki
