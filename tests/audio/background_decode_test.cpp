#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "audio/test_paths.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/ogg_decoder.h"

namespace pomki {
namespace {

std::vector<std::byte> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(raw.size());
    if (!raw.empty()) std::memcpy(bytes.data(), raw.data(), raw.size());
    return bytes;
}

// The music decodes on the clip's worker: its length is known from the header at once (so a
// source plays it on time), and the samples that follow are those of a decode on the spot.
TEST(BackgroundDecode, MusicHasItsLengthAtOnceAndTheSameSamples) {
    for (const char* name : {"Lilac.ogg", "ikarino_tettui.ogg"}) {
        const auto file = ClipDir() / name;
        DecodedAudio direct;
        std::string error;
        ASSERT_TRUE(DecodeOgg(Bytes(file), direct, error)) << error;
        ClipPtr clip = AudioClip::Load(file);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), AudioClip::kBackgroundSeconds) << name;
        EXPECT_EQ(clip->frames() * clip->channels(), static_cast<int64_t>(direct.samples.size()));
        EXPECT_EQ(clip->sampleRate(), direct.sampleRate);
        EXPECT_EQ(clip->samples(), direct.samples) << name;
        EXPECT_TRUE(clip->ready());
    }
}

// A clip let go while still decoding waits for its worker (no thread outlives its clip).
TEST(BackgroundDecode, AClipDroppedAtOnceEndsItsWorker) {
    for (int i = 0; i < 3; ++i) {
        ClipPtr clip = AudioClip::Load(ClipDir() / "Lilac.ogg");
        ASSERT_NE(clip, nullptr);
    }
}

// Effects stay decoded on the spot: ready from the start.
TEST(BackgroundDecode, ShortClipsAreReadyAtOnce) {
    ClipPtr clip = AudioClip::Load(ClipDir() / "button_click.ogg");
    ASSERT_NE(clip, nullptr);
    EXPECT_LT(clip->length(), AudioClip::kBackgroundSeconds);
    EXPECT_TRUE(clip->ready());
}

}  // namespace
}  // namespace pomki
