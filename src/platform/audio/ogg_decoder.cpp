/*
 * Decodes Ogg Vorbis held in memory by giving libvorbisfile callbacks over a byte span.
 * ReadOggHeader fetches just the format and length, while DecodeOgg also reads the stream to its
 * end into interleaved floats. Both open through the same helper, report failure as false with a
 * reason phrased to follow a file name, and clear the decoder once it has opened.
 */
#include "platform/audio/ogg_decoder.h"

#include <algorithm>
#include <cstring>

// The header's unused static callback tables would warn in every file.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace pomki {
namespace {

// libvorbisfile reads through callbacks; these serve it from memory.
struct Reader {
    // A view, not a copy: the caller's bytes must outlive the decoder. `at` stays within
    // 0..bytes.size(), so the subtraction in Read cannot wrap.
    std::span<const std::byte> bytes;
    size_t at = 0;
};

// Follows fread and returns whole items, not bytes: with 10 bytes left and items of 4, it copies 8
// and returns 2. Zero tells the library that the data has ended.
size_t Read(void* to, size_t size, size_t count, void* source) {
    auto* r = static_cast<Reader*>(source);
    if (size == 0) return 0;
    size_t n = std::min(count, (r->bytes.size() - r->at) / size);
    if (n > 0) std::memcpy(to, r->bytes.data() + r->at, n * size);
    r->at += n * size;
    return n;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<Reader*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->at)
                                            : static_cast<ogg_int64_t>(r->bytes.size());
    ogg_int64_t to = base + offset;
    // One past the last byte is a legal target, since the library seeks to the end to learn the
    // length.
    if (to < 0 || to > static_cast<ogg_int64_t>(r->bytes.size())) return -1;
    r->at = static_cast<size_t>(to);
    return 0;
}

long Tell(void* source) {
    return static_cast<long>(static_cast<Reader*>(source)->at);
}

std::string OpenError(int code) {
    switch (code) {
        case OV_ENOTVORBIS:
            return "holds no Vorbis stream";
        case OV_EVERSION:
            return "has an unsupported Vorbis version";
        case OV_EBADHEADER:
            return "has a broken Vorbis header";
        case OV_EREAD:
            return "cannot be read";
        default:
            return "does not open as Ogg Vorbis (error " + std::to_string(code) + ")";
    }
}

// Opens the stream over `reader`; on failure says why and leaves nothing to clear.
bool Open(Reader& reader, OggVorbis_File& file, std::string& error) {
    // The null entry is the close callback: there is no file to close. The decoder keeps the
    // reader's address, so the reader must stay in place until ov_clear.
    ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    int opened = ov_open_callbacks(&reader, &file, nullptr, 0, callbacks);
    if (opened < 0) {
        error = OpenError(opened);
        return false;
    }
    return true;
}

}  // namespace

bool ReadOggHeader(std::span<const std::byte> bytes, int& sampleRate, int& channels,
                   int64_t& frames, std::string& error) {
    Reader reader{bytes, 0};
    OggVorbis_File file;
    if (!Open(reader, file, error)) return false;
    const vorbis_info* info = ov_info(&file, -1);
    sampleRate = static_cast<int>(info->rate);
    channels = info->channels;
    ogg_int64_t total = ov_pcm_total(&file, -1);
    // The total counts frames, not single samples, and is negative when the library cannot tell;
    // that becomes 0.
    frames = total > 0 ? static_cast<int64_t>(total) : 0;
    ov_clear(&file);
    return true;
}

bool DecodeOgg(std::span<const std::byte> bytes, DecodedAudio& out, std::string& error) {
    Reader reader{bytes, 0};
    OggVorbis_File file;
    if (!Open(reader, file, error)) return false;
    const vorbis_info* info = ov_info(&file, -1);
    out.sampleRate = static_cast<int>(info->rate);
    out.channels = info->channels;
    out.samples.clear();
    ogg_int64_t total = ov_pcm_total(&file, -1);
    // Space for frames × channels values, so the pushes below need not reallocate while the total
    // holds.
    if (total > 0) out.samples.reserve(static_cast<size_t>(total) * out.channels);

    bool ok = true;
    for (;;) {
        float** pcm = nullptr;
        int stream = 0;
        long frames = ov_read_float(&file, &pcm, 4096, &stream);
        if (frames == 0) break;
        // OV_HOLE is itself negative, so it has to be tested before the general error check.
        if (frames == OV_HOLE) continue;  // a gap in the data: keep what follows
        if (frames < 0) {
            error = "has corrupt audio data";
            ok = false;
            break;
        }
        // A file may chain several streams, and one sample buffer can carry just one rate and
        // channel count. Each block is therefore checked against the first stream's format.
        const vorbis_info* now = ov_info(&file, stream);
        if (now->channels != out.channels || now->rate != out.sampleRate) {
            error = "chains streams of differing formats";
            ok = false;
            break;
        }
        // The library hands out one array per channel; two stereo frames are stored as L0 R0 L1
        // R1. The arrays belong to the decoder, so they are copied before the next read.
        for (long i = 0; i < frames; ++i)
            for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][i]);
    }
    // Reached after errors too; `out` then still holds the samples decoded before the failure.
    ov_clear(&file);
    return ok;
}

}  // namespace pomki
