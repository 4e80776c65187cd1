/*
 * Decodes a GIF with giflib and reports its screen size and frame count.
 */
#pragma once

#include <gif_lib.h>

#include <filesystem>

namespace pomki::test {

struct GifInfo {
    bool opened = false;
    int width = 0, height = 0, frames = 0;
};

inline GifInfo ReadGif(const std::filesystem::path& file) {
    GifInfo info;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
    if (!gif) return info;
    // opened means the whole file decoded, not merely that its header was readable.
    if (DGifSlurp(gif) == GIF_OK) {
        info.opened = true;
        info.width = gif->SWidth;
        info.height = gif->SHeight;
        info.frames = gif->ImageCount;
    }
    DGifCloseFile(gif, &error);
    return info;
}

}  // namespace pomki::test
