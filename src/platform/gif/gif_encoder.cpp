/*
 * Feeds a list of images through giflib into an AtomicFile. EncodeGif opens the encoder on a write
 * callback, puts out the header and the loop block, then one palette, control block and set of
 * pixel rows per frame. The first failure stops the loop, but the encoder is closed in either
 * case. Committing the file is left to the caller, so a failed or stopped encode leaves the target
 * untouched.
 */
#include "platform/gif/gif_encoder.h"

#include <gif_lib.h>

#include <array>

#include "platform/files/atomic_file.h"

namespace pomki {
namespace {

// giflib takes a count other than `length` as a failed write, so 0 reports the error. The writer's
// own text is not passed on; the caller sees giflib's error code instead.
int WriteToFile(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<AtomicFile*>(gif->UserData);
    return out->Write(data, static_cast<size_t>(length), nullptr) ? length : 0;
}

// Returns false so that callers can report and fail in one expression. GifErrorString gives null
// for a code it does not know.
bool Fail(std::string* error, const std::string& what, int code) {
    if (error) *error = what + ": " + (GifErrorString(code) ? GifErrorString(code) : "unknown");
    return false;
}

// The NETSCAPE2.0 block that makes viewers loop the animation.
bool PutLoop(GifFileType* gif, int loops) {
    static const char kApp[] = "NETSCAPE2.0";
    // A sub-block id of 1, then the count with its low byte first: 300 loops become 1, 44, 1,
    // since 256 + 44 = 300. Only 16 bits are kept.
    const GifByteType count[3] = {1, static_cast<GifByteType>(loops & 0xff),
                                  static_cast<GifByteType>((loops >> 8) & 0xff)};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, kApp) == GIF_OK &&
           EGifPutExtensionBlock(gif, 3, count) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool PutFrame(GifFileType* gif, const Image& frame, int delay, std::string* error) {
    const size_t n = static_cast<size_t>(frame.width) * frame.height;
    std::vector<GifByteType> r(n), g(n), b(n), indices(n);
    for (size_t i = 0; i < n; ++i) {
        r[i] = frame.rgba[4 * i];
        g[i] = frame.rgba[4 * i + 1];
        b[i] = frame.rgba[4 * i + 2];
    }
    std::array<GifColorType, 256> colours{};
    // Passed by address because the quantiser may lower it when the frame has fewer colours. The
    // map below still takes all 256 entries, as giflib wants a power of two; unused ones stay
    // black.
    int size = 256;
    if (GifQuantizeBuffer(frame.width, frame.height, &size, r.data(), g.data(), b.data(),
                          indices.data(), colours.data()) != GIF_OK)
        return Fail(error, "a frame could not be quantised", D_GIF_ERR_NOT_ENOUGH_MEM);
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    if (!map) return Fail(error, "no colour map", E_GIF_ERR_NOT_ENOUGH_MEM);
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    size_t length = EGifGCBToExtension(&control, extension);
    bool ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
                  GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, map) == GIF_OK;
    for (int y = 0; ok && y < frame.height; ++y)
        ok =
            EGifPutLine(gif, &indices[static_cast<size_t>(y) * frame.width], frame.width) == GIF_OK;
    // Reached on success and failure alike, because the map stays owned by this function.
    GifFreeMapObject(map);
    return ok || Fail(error, "a frame could not be written", gif->Error);
}

}  // namespace

bool EncodeGif(const std::vector<Image>& frames, int delayCentiseconds, int loops, AtomicFile& out,
               const std::function<bool(float)>& progress, std::string* error) {
    if (frames.empty()) {
        if (error) *error = "no frames to save";
        return false;
    }
    int code = 0;
    GifFileType* gif = EGifOpen(&out, WriteToFile, &code);
    if (!gif) return Fail(error, "giflib would not start", code);
    // Chooses GIF89a, which the loop and delay extensions need; it must come before the screen
    // descriptor, when the version is written.
    EGifSetGifVersion(gif, true);
    const int width = frames.front().width, height = frames.front().height;
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, nullptr) == GIF_OK && PutLoop(gif, loops);
    if (!ok) Fail(error, "the GIF header could not be written", gif->Error);
    for (size_t i = 0; ok && i < frames.size(); ++i) {
        if (frames[i].width != width || frames[i].height != height) {
            if (error) *error = "frames of different sizes";
            ok = false;
            break;
        }
        ok = PutFrame(gif, frames[i], delayCentiseconds, error);
        if (ok && progress && !progress(static_cast<float>(i + 1) / frames.size())) {
            if (error) *error = "stopped";
            ok = false;
        }
    }
    // The close stands first in the condition so that it also runs after an earlier failure, whose
    // error text is then kept.
    if (EGifCloseFile(gif, &code) != GIF_OK && ok)
        ok = Fail(error, "the GIF could not be closed", code);
    return ok;
}

}  // namespace pomki
