#pragma once

#include <filesystem>

#include "platform/render/image.h"

namespace pomki {

// A small copy of a stage's screenshot, kept beside it so that stage select shows fifty
// cleared stages without decoding fifty full screens: "thumbnails/NAME.png" in the folder of
// "NAME.png", a quarter of the screen's size.
class StageThumbnail {
  public:
    static constexpr int kFactor = 4;
    static constexpr int kSmallHeight = 160;  // pictures this high or less are kept as they are

    static std::filesystem::path PathFor(const std::filesystem::path& picture);
    // A box-filtered copy up to kFactor times smaller, never below kSmallHeight rows.
    static Image Shrink(const Image& picture);
    // Shrinks and writes it (through the atomic writer); false, logged, when it cannot.
    static bool Write(const std::filesystem::path& picture, const Image& pixels);
    // Shrinks it now and writes it in the background (ScreenCapture::WritePicture), so the
    // frame does not wait for the file; false, logged, when there is no folder for it.
    static bool WriteLater(const std::filesystem::path& picture, const Image& pixels);
    // The thumbnail when one at least as new as the picture exists; else the picture decoded,
    // a thumbnail written (in the background) for next time, and that returned. Nothing when there
    // is no picture.
    static std::optional<Image> Load(const std::filesystem::path& picture);
};

}  // namespace pomki
