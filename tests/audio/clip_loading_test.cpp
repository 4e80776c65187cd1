/*
 * Feeds AudioClip::Load good and damaged files and checks the clip or the log line that results.
 * WAV files are built byte by byte in memory by WavBytes, written to a per-test directory by
 * ClipFiles and loaded back, so the expected samples are known exactly. The damaged files mostly
 * start from the same builder and are then cut or patched. A failed load must give a null clip and
 * one log line; a LogCapture has to exist before Load is called to see it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "audio/test_paths.h"
#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"

namespace pomki {
namespace {

// Writes a WAV the way an ordinary tool would, independently of the decoder.
struct WavFormat {
    uint16_t formatTag;  // 1 PCM, 3 float
    uint16_t bits;
    uint16_t channels;
    uint32_t rate;
};

// Low byte first, as WAV needs on any host. Bits above the low 16 are dropped, which lets Put32
// and the 24-bit path pass wider values.
void Put16(std::string& b, uint32_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Takes interleaved samples within ±1. Tag 3 writes the raw 32-bit float whatever `bits` says, so
// such a format must state 32 bits or the header will disagree with the data.
std::string WavBytes(const WavFormat& format, const std::vector<float>& samples) {
    std::string data;
    for (float s : samples) {
        if (format.formatTag == 3) {
            uint32_t u;
            std::memcpy(&u, &s, 4);
            Put32(data, u);
        } else if (format.bits == 16) {
            // Rounds to the nearest step: 0.5 gives 16383.5, then 16384, stored as bytes 00 40.
            // Going through int16_t keeps the two's complement pattern of negative samples.
            Put16(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))));
        } else {  // 24-bit
            // Three bytes, low first, with the sign-extended top byte left out: -1.0 becomes
            // 0xFF800001 and is stored as 01 00 80.
            auto v = static_cast<uint32_t>(static_cast<int32_t>(std::lround(s * 8388607.0f)));
            Put16(data, v & 0xFFFF);
            data.push_back(static_cast<char>((v >> 16) & 0xFF));
        }
    }
    // Bytes in one frame across its channels, e.g. 2 * 24 / 8 = 6 for 24-bit stereo.
    uint16_t block = static_cast<uint16_t>(format.channels * format.bits / 8);
    std::string b = "RIFF";
    // Counts what follows this field: "WAVE", then the fmt, LIST and data chunks with their 8-byte
    // headers. That is 48 plus the data, so the whole file is 56 bytes plus the data.
    Put32(b, static_cast<uint32_t>(4 + 8 + 16 + 8 + 4 + 8 + data.size()));
    b += "WAVE";
    b += "fmt ";
    Put32(b, 16);
    Put16(b, format.formatTag);
    Put16(b, format.channels);
    Put32(b, format.rate);
    Put32(b, format.rate * block);
    Put16(b, block);
    Put16(b, format.bits);
    b += "LIST";  // an unrelated chunk the reader must skip
    Put32(b, 4);
    b += "INFO";
    b += "data";
    Put32(b, static_cast<uint32_t>(data.size()));
    b += data;
    return b;
}

class ClipFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("pomki_audio_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A parameterised test's name contains a slash, as in
        // "KeepsFormatLengthAndSamples/pcm16_mono", so the path can be more than one level deep.
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        std::filesystem::path file = dir_ / name;
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the path is handed to Load. Binary mode keeps newline bytes in the samples
        // unchanged.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    std::filesystem::path dir_;
};

struct WavCase {
    const char* label;
    WavFormat format;
    float tolerance;  // quantisation of the format
};

// Makes gtest name the case by its label in failures instead of dumping the struct's bytes.
void PrintTo(const WavCase& c, std::ostream* os) {
    *os << c.label;
}

class WavLoading : public ClipFiles, public ::testing::WithParamInterface<WavCase> {};

TEST_P(WavLoading, KeepsFormatLengthAndSamples) {
    const WavCase& c = GetParam();
    // A ramp through both signs, different per channel, 0.25 s long.
    const int frames = static_cast<int>(c.format.rate / 4);
    // The rates used divide by 4 without remainder, e.g. 44100 / 4 = 11025 frames, which is why
    // the length can be compared with exactly 0.25.
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i)
        for (int ch = 0; ch < c.format.channels; ++ch)
            samples.push_back(std::sin(0.01f * i + ch) * 0.9f);
    auto file = Write(std::string("Step_") + c.label + ".wav", WavBytes(c.format, samples));

    ClipPtr clip = AudioClip::Load(file);

    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), std::string("Step_") + c.label);
    EXPECT_EQ(clip->sampleRate(), static_cast<int>(c.format.rate));
    EXPECT_EQ(clip->channels(), c.format.channels);
    EXPECT_EQ(clip->frames(), frames);
    EXPECT_DOUBLE_EQ(clip->length(), 0.25);
    // Has to stop the test on a mismatch, since the loop below indexes both vectors by the written
    // size.
    ASSERT_EQ(clip->samples().size(), samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        ASSERT_NEAR(clip->samples()[i], samples[i], c.tolerance) << "sample " << i;
}

// 1/16000 is about two 16-bit steps: room for half a step of rounding plus a decoder that scales
// by 32768 instead of 32767. Floats are stored bit for bit, so their tolerance is zero.
INSTANTIATE_TEST_SUITE_P(Formats, WavLoading,
                         ::testing::Values(WavCase{"pcm16_mono", {1, 16, 1, 44100}, 1.0f / 16000},
                                           WavCase{"pcm16_stereo", {1, 16, 2, 48000}, 1.0f / 16000},
                                           WavCase{"pcm24_stereo", {1, 24, 2, 24000}, 1e-6f},
                                           WavCase{"float_stereo", {3, 32, 2, 48000}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(OggLoading, ReadsTheThemeFromContent) {
    ClipPtr clip = AudioClip::Load(ClipDir() / "Lilac.ogg");

    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Lilac");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 48000);
    EXPECT_GE(clip->length(), 40.0);
    EXPECT_EQ(clip->samples().size(), static_cast<size_t>(clip->frames()) * 2);
    // Music, not silence: a theme's RMS is well above the noise floor.
    double sum = 0;
    for (float s : clip->samples()) sum += static_cast<double>(s) * s;
    EXPECT_GT(std::sqrt(sum / clip->samples().size()), 0.01);
}

struct BrokenCase {
    const char* label;
    const char* file;
    // A std::string, not a C string, because the file contents include zero bytes.
    std::string bytes;
    const char* reason;  // part of the log line
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.label;
}

class BrokenClip : public ClipFiles, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenClip, IsAbsentWithOneLineNamingTheFile) {
    const BrokenCase& c = GetParam();
    auto file = Write(c.file, c.bytes);
    // Created after the file is written, so the single line counted below comes from Load.
    LogCapture log;

    ClipPtr clip = AudioClip::Load(file);

    EXPECT_EQ(clip, nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains(file.string())) << log.lines()[0].text;
    EXPECT_TRUE(log.Contains(c.reason)) << log.lines()[0].text;
}

// 800 samples are 1600 data bytes in a 1656-byte file. Cutting 100 leaves 1500 bytes behind a
// header that still says 1600.
std::string TruncatedWav() {
    std::string b = WavBytes({1, 16, 1, 8000}, std::vector<float>(800, 0.5f));
    return b.substr(0, b.size() - 100);  // data chunk claims more than is there
}

std::string AdpcmWav() {
    std::string b = WavBytes({1, 16, 1, 8000}, std::vector<float>(10, 0.0f));
    // Offset 20 is the tag's low byte: 12 bytes of RIFF header, then 8 of fmt chunk header. The
    // high byte is already 0, so the tag reads as 2.
    b[20] = 2;  // format tag 2: Microsoft ADPCM
    return b;
}

// Each case fails at a different depth: no known signature, a chunk longer than the file, an
// unsupported tag, a valid WAV without data, and an Ogg signature with no Vorbis stream behind it.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenClip,
    ::testing::Values(
        BrokenCase{"text", "notes.ogg", "these are not sounds", "neither a WAV nor an Ogg"},
        BrokenCase{"empty", "empty.wav", "", "neither a WAV nor an Ogg"},
        BrokenCase{"truncated_wav", "cut.wav", TruncatedWav(), "past the end"},
        BrokenCase{"adpcm_wav", "adpcm.wav", AdpcmWav(), "format tag 2"},
        BrokenCase{"no_samples", "silent.wav", WavBytes({1, 16, 1, 8000}, {}), "no samples"},
        BrokenCase{"ogg_without_vorbis", "fake.ogg", std::string("OggS") + std::string(60, '\0'),
                   "Vorbis"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ClipLoading, MissingFileIsAbsentWithOneLine) {
    LogCapture log;
    auto file = std::filesystem::temp_directory_path() / "pomki_no_such_clip.wav";

    EXPECT_EQ(AudioClip::Load(file), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.Count(file.string()), 1);
}

}  // namespace
}  // namespace pomki
