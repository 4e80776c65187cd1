// Textures from PNG files, drawn stretched, tinted, turned, tiled and nine-sliced.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/math.h"
#include "platform/log/log.h"
#include "render_test_support.h"

namespace pomki {
namespace {

using mathf::kPi;

using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kYellow;

// 4 x 4 texels in 2 x 2 blocks: red, green on top; blue, yellow below. (SDL's software
// renderer samples turned textures only two texels wide as their first texel; real art is larger.)
Image Quadrants() {
    Image image(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            image.Set(x, y, y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kYellow));
        }
    }
    return image;
}

// Draws `texture` into a 60 x 60 target, in screen coordinates (origin bottom left).
template <typename DrawFn>
Image DrawWith(const Image& picture, DrawFn draw) {
    auto target = SoftwareTarget::Create(60, 60);
    target->Clear(test::kBlack);
    Texture texture = Texture::FromImage(target->renderer(), picture);
    EXPECT_TRUE(texture);
    DrawList list;
    draw(list, texture, Affine::ScreenToPixels(60));
    list.Flush(*target);
    return target->ReadPixels();
}

TEST(Texture, LoadsAPngAndDrawsItUprightOverItsRect) {
    test::TempDir dir;
    ASSERT_TRUE(Quadrants().SavePng(dir.path() / "quad.png"));
    auto target = SoftwareTarget::Create(60, 60);
    target->Clear(test::kBlack);
    Texture texture = Texture::Load(target->renderer(), dir.path() / "quad.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture.width(), 4);
    DrawList list;
    list.Image(texture, Rect{10, 10, 40, 40}, Affine::ScreenToPixels(60));
    list.Flush(*target);
    const Image image = target->ReadPixels();
    // Screen rect (10..50) is pixel rows 10..50 with the top texel row at the top.
    EXPECT_EQ(image.At(15, 15), kRed);
    EXPECT_EQ(image.At(45, 15), kGreen);
    EXPECT_EQ(image.At(15, 45), kBlue);
    EXPECT_EQ(image.At(45, 45), kYellow);
    EXPECT_EQ(image.At(5, 5), test::kBlack);
    EXPECT_EQ(image.At(55, 55), test::kBlack);
}

TEST(Texture, TintMultipliesTheTexels) {
    const Image image =
        DrawWith(Image(1, 1, test::kWhite), [](DrawList& list, Texture& t, Affine m) {
            list.Image(t, Rect{0, 0, 30, 60}, m, Rgba8{255, 128, 0, 255});
            list.Image(t, Rect{30, 0, 30, 60}, m, Rgba8{255, 255, 255, 128});
        });
    EXPECT_EQ(image.At(10, 30), (Rgba8{255, 128, 0, 255}));
    EXPECT_NEAR(image.At(45, 30).r, 128, 2) << "half transparent white over black";
}

struct TurnCase {
    const char* name;
    Affine local;                                      // applied to the quad before the screen map
    Rgba8 topLeft, topRight, bottomLeft, bottomRight;  // where the texels end up on screen
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class TurnedTexture : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnedTexture, KeepsEachTexelInItsTurnedPlace) {
    const TurnCase& c = GetParam();
    const Image image = DrawWith(Quadrants(), [&](DrawList& list, Texture& t, Affine m) {
        list.Image(t, Rect{-20, -20, 40, 40}, m * Affine::Translate({30, 30}) * c.local);
    });
    EXPECT_EQ(image.At(20, 20), c.topLeft);
    EXPECT_EQ(image.At(40, 20), c.topRight);
    EXPECT_EQ(image.At(20, 40), c.bottomLeft);
    EXPECT_EQ(image.At(40, 40), c.bottomRight);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, TurnedTexture,
    ::testing::Values(TurnCase{"Upright", Affine::Identity(), kRed, kGreen, kBlue, kYellow},
                      TurnCase{"QuarterTurn", Affine::Rotate(kPi / 2), kGreen, kYellow, kRed,
                               kBlue},
                      TurnCase{"HalfTurn", Affine::Rotate(kPi), kYellow, kBlue, kGreen, kRed},
                      TurnCase{"MirroredX", Affine::Scale({-1, 1}), kGreen, kRed, kYellow, kBlue},
                      TurnCase{"MirroredY", Affine::Scale({1, -1}), kBlue, kYellow, kRed, kGreen}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Texture, TiledRepeatsAndCutsTheLastTile) {
    // A red|blue texture, tiles 10 x 20 over a strap 35 wide: the last tile shows only red.
    Image strap(2, 1);
    strap.Set(0, 0, kRed);
    strap.Set(1, 0, kBlue);
    const Image image = DrawWith(strap, [](DrawList& list, Texture& t, Affine m) {
        list.ImageTiled(t, Rect{5, 20, 35, 20}, {10, 20}, m);
    });
    const int row = 30;
    for (int tile = 0; tile < 3; ++tile) {
        EXPECT_EQ(image.At(5 + 10 * tile + 2, row), kRed) << "tile " << tile;
        EXPECT_EQ(image.At(5 + 10 * tile + 7, row), kBlue) << "tile " << tile;
    }
    EXPECT_EQ(image.At(5 + 30 + 2, row), kRed) << "the cut tile";
    EXPECT_EQ(image.At(5 + 36, row), test::kBlack) << "past the strap";
}

TEST(Texture, SlicedKeepsCornersAndStretchesTheMiddle) {
    // 3 x 3 texels: a distinct corner colour, grey edges and a white centre.
    Image nine(3, 3, Rgba8{128, 128, 128, 255});
    nine.Set(0, 0, kRed);
    nine.Set(2, 0, kGreen);
    nine.Set(0, 2, kBlue);
    nine.Set(2, 2, kYellow);
    nine.Set(1, 1, test::kWhite);
    const Image image = DrawWith(nine, [](DrawList& list, Texture& t, Affine m) {
        list.ImageSliced(t, Rect{0, 10, 60, 40}, Insets{1, 1, 1, 1}, 8, m);
    });
    // Corners are 8 x 8 pixels whatever the rect's size.
    EXPECT_EQ(image.At(3, 13), kRed);
    EXPECT_EQ(image.At(7, 17), kRed);
    EXPECT_EQ(image.At(56, 13), kGreen);
    EXPECT_EQ(image.At(3, 46), kBlue);
    EXPECT_EQ(image.At(56, 46), kYellow);
    EXPECT_EQ(image.At(9, 13), (Rgba8{128, 128, 128, 255})) << "top edge right past the corner";
    EXPECT_EQ(image.At(30, 30), test::kWhite) << "centre";
    EXPECT_EQ(image.At(51, 30), test::kWhite) << "centre stretched to the right border";
}

TEST(Texture, UnreadableFileLogsAndDrawsNothing) {
    test::TempDir dir;
    const auto file = dir.path() / "broken.png";
    std::ofstream(file) << "not a png at all";
    auto target = SoftwareTarget::Create(20, 20);
    target->Clear(test::kBlack);
    LogCapture log;
    Texture texture = Texture::Load(target->renderer(), file);
    EXPECT_FALSE(texture);
    EXPECT_TRUE(log.Contains("broken.png"));
    DrawList list;
    list.Image(texture, Rect{0, 0, 20, 20}, Affine::Identity());
    list.Flush(*target);
    EXPECT_EQ(test::InkBounds(target->ReadPixels(), test::kBlack).w, 0);
}

TEST(Texture, UpdateReplacesThePixels) {
    auto target = SoftwareTarget::Create(10, 10);
    Texture texture = Texture::FromImage(target->renderer(), Image(2, 2, kRed));
    ASSERT_TRUE(texture.Update(Image(2, 2, kBlue)));
    EXPECT_FALSE(texture.Update(Image(3, 2, kBlue))) << "a different size is refused";
    DrawList list;
    list.Image(texture, Rect{0, 0, 10, 10}, Affine::Identity());
    list.Flush(*target);
    EXPECT_EQ(target->ReadPixels().At(5, 5), kBlue);
}

// A small picture drawn one to one and tinted is copied in place from the pixels its texture
// keeps, which follow an update; a large one keeps none.
TEST(Texture, ASmallTextureKeepsItsPixelsForCopiesDrawnInPlace) {
    auto target = SoftwareTarget::Create(16, 16);
    ASSERT_NE(target, nullptr);
    Texture texture = Texture::FromImage(target->renderer(), Image(4, 4, kRed));
    const SDL_Surface* texels = Texture::TexelsOf(texture.get());
    ASSERT_NE(texels, nullptr);
    EXPECT_EQ(texels->w, 4);
    ASSERT_TRUE(texture.Update(Image(4, 4, kBlue)));
    // Copied one to one at whole pixels, tinted half see-through: blue over black.
    DrawList list;
    list.Image(texture, Rect{2, 2, 4, 4}, Affine{1, 0, 0, -1, 0, 8}, Rgba8{255, 255, 255, 128});
    list.Flush(*target);
    const Rgba8 inside = target->ReadPixels().At(3, 3);
    EXPECT_EQ(inside.r, 0);
    EXPECT_EQ(inside.b, 255 * 128 / 255);
    Texture large = Texture::FromImage(target->renderer(), Image(200, 100, kRed));
    EXPECT_EQ(Texture::TexelsOf(large.get()), nullptr);
    Texture moved = std::move(texture);
    EXPECT_NE(Texture::TexelsOf(moved.get()), nullptr) << "the pixels go with the texture";
}

}  // namespace
}  // namespace pomki
