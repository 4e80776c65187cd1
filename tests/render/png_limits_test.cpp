// Pictures are decoded only as PNG and only up to a size the game can hold,
// checked from the header before any pixel is decoded.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/image.h"
#include "platform/render/png_header.h"
#include "support/png_bytes.h"
#include "support/temp_dir.h"

namespace pomki {
namespace {

// Runs damaged, oversized and foreign byte strings through `Image::DecodePng` and expects a
// refusal with a matching reason. Two further tests take the file route: one saves a picture,
// reads it back and compares it, the other checks that a refused load names its file in the log.
struct PngCase {
    const char* name;
    std::vector<uint8_t> bytes;
    // Only a part of the reason has to match; an empty string is found in any text, so such a case
    // checks the refusal alone.
    const char* why;
};

// GoogleTest finds this by argument lookup and prints the name instead of dumping the bytes.
void PrintTo(const PngCase& c, std::ostream* out) {
    *out << c.name;
}

class PngRefusalTest : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngRefusalTest, IsRefusedBeforeDecoding) {
    std::string why;
    EXPECT_FALSE(Image::DecodePng(GetParam().bytes, &why));
    EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// 8193 breaks the side limit by one. With 8192 × 8192 both sides are at the limit, so it is the
// product, 67,108,864 pixels, that is refused.
INSTANTIATE_TEST_SUITE_P(
    Files, PngRefusalTest,
    ::testing::Values(
        PngCase{"Huge", test::PngHeaderClaiming(30000, 30000), "claims 30000 × 30000 pixels"},
        PngCase{"TooWide", test::PngHeaderClaiming(kMaxImageSide + 1, 1), "claims 8193 × 1"},
        PngCase{"TooManyPixels", test::PngHeaderClaiming(8192, 8192), "claims 8192 × 8192"},
        PngCase{"Empty", test::PngHeaderClaiming(0, 10), "is 0 × 10 pixels"},
        PngCase{"Nothing", {}, "not a PNG"},
        // Other formats the image library would decode by their contents.
        PngCase{"Bitmap", Bytes("BM\x36\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0"), "not a PNG"},
        PngCase{"Jpeg", Bytes("\xff\xd8\xff\xe0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0"),
                "not a PNG"},
        PngCase{"CutAfterTheHeader", test::PngHeaderClaiming(16, 16), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PngLimits, APictureWithinTheLimitsDecodes) {
    test::TempDir dir;
    Image shot(1080, 2340, {40, 120, 220, 255});
    // One odd pixel off the diagonal, so that a shifted or transposed result would not compare
    // equal.
    shot.Set(5, 7, {255, 0, 0, 255});
    ASSERT_TRUE(shot.SavePng(dir.path() / "shot.png"));
    std::ifstream in(dir.path() / "shot.png", std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string why;
    std::optional<Image> decoded = Image::DecodePng(bytes, &why);
    ASSERT_TRUE(decoded) << why;
    EXPECT_EQ(*decoded, shot);
}

TEST(PngLimits, AFileClaimingAHugeSizeIsLoggedWithItsName) {
    test::TempDir dir;
    const std::vector<uint8_t> bytes = test::PngHeaderClaiming(30000, 30000);
    // The stream is a temporary, closed at the end of this statement, so the bytes are on file
    // before the load below.
    std::ofstream(dir.path() / "stage_1.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    LogCapture log;
    EXPECT_FALSE(Image::LoadPng(dir.path() / "stage_1.png"));
    EXPECT_TRUE(log.Contains("stage_1.png (the PNG claims 30000 × 30000 pixels"));
}

}  // namespace
}  // namespace pomki
