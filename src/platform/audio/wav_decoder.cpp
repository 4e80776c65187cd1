/*
 * Walks the chunks of a WAV image, keeps the format and sample data it meets, and converts the
 * samples to interleaved floats. ParseFormat refuses each layout that Sample has no branch for, so
 * Sample reads without checks of its own. The format and data chunks may come in either order,
 * because conversion waits until the walk is over. The output is touched only after all checks
 * have passed, so a refused file leaves it as it was.
 */
#include "platform/audio/wav_decoder.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace pomki {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// WAV is little-endian whatever the host; read byte by byte.
uint32_t U16(const std::byte* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8;
}
// Low half first: the bytes 44 AC 00 00 give 0xAC44, a rate of 44100.
uint32_t U32(const std::byte* p) {
    return U16(p) | U16(p + 2) << 16;
}
bool Is(const std::byte* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

bool ParseFormat(std::span<const std::byte> chunk, Format& f, std::string& error) {
    if (chunk.size() < 16) {
        error = "fmt chunk is too short";
        return false;
    }
    const std::byte* p = chunk.data();
    f.tag = static_cast<uint16_t>(U16(p));
    f.channels = static_cast<int>(U16(p + 2));
    // A rate above the int range turns negative here and is refused by the consistency check
    // below.
    f.sampleRate = static_cast<int>(U32(p + 4));
    f.blockAlign = static_cast<int>(U16(p + 12));
    f.bits = static_cast<int>(U16(p + 14));
    // The extensible header keeps the real format tag in its sub-format GUID.
    if (f.tag == kFormatExtensible) {
        // 26 bytes reach just past the two-byte tag at offset 24; the rest of the GUID is not
        // read.
        if (chunk.size() < 26) {
            error = "extensible fmt chunk is too short";
            return false;
        }
        f.tag = static_cast<uint16_t>(U16(p + 24));
    }
    if (f.tag != kFormatPcm && f.tag != kFormatFloat) {
        error = "unsupported WAV format tag " + std::to_string(f.tag);
        return false;
    }
    bool bitsOk = f.tag == kFormatPcm
                      ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                      : (f.bits == 32 || f.bits == 64);
    if (!bitsOk) {
        error = "unsupported " + std::to_string(f.bits) + "-bit " +
                (f.tag == kFormatPcm ? "PCM" : "float") + " samples";
        return false;
    }
    // 16-bit stereo must give 2 * 16 / 8 = 4 bytes a frame. This also keeps blockAlign above zero,
    // which DecodeWav divides by, and guarantees the tightly packed samples its indexing assumes.
    if (f.channels < 1 || f.sampleRate < 1 || f.blockAlign != f.channels * f.bits / 8) {
        error = "inconsistent fmt chunk";
        return false;
    }
    return true;
}

// Needs bits / 8 readable bytes at p. Integers are divided by the size of their negative limit, so
// a 16-bit -32768 gives exactly -1 and 32767 stays just under 1.
float Sample(const std::byte* p, const Format& f) {
    if (f.tag == kFormatFloat) {
        if (f.bits == 32) {
            // Assembled as an integer, then copied bit for bit, so the host's byte order does not
            // matter.
            uint32_t u = U32(p);
            float v;
            std::memcpy(&v, &u, sizeof v);
            return v;
        }
        uint64_t u = U32(p) | static_cast<uint64_t>(U32(p + 4)) << 32;
        double v;
        std::memcpy(&v, &u, sizeof v);
        return static_cast<float>(v);
    }
    switch (f.bits) {
        case 8:
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        case 16:
            return static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
        case 24: {
            uint32_t u = U16(p) | static_cast<uint32_t>(p[2]) << 16;
            // For the bytes FF FF FF the left shift gives 0xFFFFFF00, which is -256, and the right
            // shift brings it to -1.
            int32_t v = static_cast<int32_t>(u << 8) >> 8;  // sign-extend from 24 bits
            return static_cast<float>(v) / 8388608.0f;
        }
        default:
            return static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
    }
}

}  // namespace

bool DecodeWav(std::span<const std::byte> bytes, DecodedAudio& out, std::string& error) {
    if (bytes.size() < 12 || !Is(bytes.data(), "RIFF") || !Is(bytes.data() + 8, "WAVE")) {
        error = "is not a RIFF/WAVE file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    std::span<const std::byte> data;
    bool haveData = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::byte* header = bytes.data() + at;
        size_t size = U32(header + 4);
        size_t body = at + 8;
        // Compared by subtraction because body + size could wrap where size_t has 32 bits; the
        // loop condition keeps body within the file.
        if (size > bytes.size() - body) {
            error = "chunk runs past the end of the file";
            return false;
        }
        std::span<const std::byte> chunk = bytes.subspan(body, size);
        // A repeated chunk replaces the earlier one, and other ids are skipped.
        if (Is(header, "fmt ")) {
            if (!ParseFormat(chunk, format, error)) return false;
            haveFormat = true;
        } else if (Is(header, "data")) {
            data = chunk;
            haveData = true;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) {
        error = "has no fmt chunk";
        return false;
    }
    if (!haveData) {
        error = "has no data chunk";
        return false;
    }
    size_t bytesPerSample = static_cast<size_t>(format.bits / 8);
    // Counts whole frames only: 10 bytes of 16-bit stereo hold two 4-byte frames, so count is 4
    // and the last 2 bytes are dropped.
    size_t count = data.size() / format.blockAlign * format.channels;
    out.sampleRate = format.sampleRate;
    out.channels = format.channels;
    out.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        float v = Sample(data.data() + i * bytesPerSample, format);
        out.samples[i] = std::isfinite(v) ? v : 0.0f;  // one NaN would silence the whole mix
    }
    return true;
}

}  // namespace pomki
