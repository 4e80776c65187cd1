#pragma once

#include <filesystem>

namespace pomki {

// When the save was found damaged and a fresh one begun (the progress is gone), the stage
// screenshots and their thumbnails in the data folder would still show cleared stages on stage
// select. They go aside with the damaged copy, into "<copy>-pictures/" (thumbnails in its
// "thumbnails/"), so the screens match the fresh progress and the old pictures are not lost.
// Runs once when the game loads; does nothing when the save was sound. Returns the number of
// files moved.
int SetStagePicturesAside(const std::filesystem::path& dataDir,
                          const std::filesystem::path& damagedCopy);

}  // namespace pomki
