// Pictures copied one to one and tinted, drawn in place, must land exactly as SDL's software
// renderer copies the same vertices through SDL_RenderGeometry: every pixel, on a noisy
// background, for each tint SDL blends in its own way and both orders of a texture's channels.

#include "platform/render/software_copies.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/software_rects.h"
#include "render_test_support.h"

namespace pomki {
namespace {

// Draws the same batch of one-to-one picture copies twice on identical noise, once by SDL's
// software renderer and once by RasterCopies straight into a surface, and demands equal colours.
// Each seed makes a small random picture, which SDL reads as a texture and RasterCopies as the
// surface it came from, then 40 quads that pass through GuardSoftwareRects before either side
// draws them. The plain test covers batches that RasterCopies must refuse with false, leaving them
// to SDL.
constexpr int kCopySide = 96;

struct CopyCase {
    const char* name;
    uint32_t format;  // of the texture SDL makes
    bool colored;     // a tint other than white
    bool translucent;
    bool clipped;
};

void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.name;
}

class SoftwareCopiesTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(SoftwareCopiesTest, LandsExactlyAsSdlCopiesIt) {
    const CopyCase& c = GetParam();
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        test::SeededRandom rnd{seed};
        const int w = rnd.Int(1, 14), h = rnd.Int(1, 14);
        SDL_Surface* texels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, c.format);
        ASSERT_NE(texels, nullptr);
        // Edges fade: texels fully clear, fully solid and between.
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(texels->pixels) +
                                                    y * texels->pitch);
            for (int x = 0; x < w; ++x) {
                const int pick = rnd.Int(0, 4);
                // On average one texel in five is clear and one in five solid; the rest take a
                // random alpha.
                const uint8_t a = pick == 0 ? 0 : pick == 1 ? 255 : rnd.Byte();
                row[x] = SDL_MapRGBA(texels->format, rnd.Byte(), rnd.Byte(), rnd.Byte(), a);
            }
        }
        auto sdl = SoftwareTarget::Create(kCopySide, kCopySide);
        auto ours = SoftwareTarget::Create(kCopySide, kCopySide);
        ASSERT_TRUE(sdl && ours);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl->renderer(), texels);
        ASSERT_NE(texture, nullptr);
        uint32_t made = 0;
        SDL_QueryTexture(texture, &made, nullptr, nullptr, nullptr);
        // The case is about one channel order, so a texture converted to another format would test
        // a different blend.
        ASSERT_EQ(made, c.format) << "SDL keeps the surface's format";
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

        std::vector<SDL_Vertex> vertices;
        std::vector<int> triangles, guarded;
        for (int copy = 0; copy < 40; ++copy) {
            // Whole-pixel positions keep the copy one to one. The range runs from -w, just off the
            // left side, to kCopySide, just off the right, so copies are cut at the borders too.
            const auto x = static_cast<float>(rnd.Int(-w, kCopySide));
            const auto y = static_cast<float>(rnd.Int(-h, kCopySide));
            SDL_Color tint{255, 255, 255, 255};
            if (c.colored) tint = {rnd.Byte(), rnd.Byte(), rnd.Byte(), 255};
            if (c.colored && rnd.Int(0, 3) == 0) tint.b = 255;  // two channels tinted
            // Stops at 254, so no copy in a translucent case is accidentally opaque.
            if (c.translucent) tint.a = static_cast<uint8_t>(rnd.Int(0, 254));
            const int base = static_cast<int>(vertices.size());
            const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
            // As the draw list makes them: a hair inside the first texel, or exactly on it.
            const float u = copy % 2 == 0 ? 0.0f : 1.0f / 1024 / fw;
            // 1/1024 of a texel, divided by the side to give a texture coordinate: with h = 4 it
            // is 1/4096.
            const float v = copy % 2 == 0 ? 0.0f : 1.0f / 1024 / fh;
            vertices.push_back({{x, y}, tint, {u, v}});
            vertices.push_back({{x + fw, y}, tint, {1, v}});
            vertices.push_back({{x + fw, y + fh}, tint, {1, 1}});
            vertices.push_back({{x, y + fh}, tint, {u, 1}});
            triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        // Both renderers get these guarded indices, so they see the same pairs. The flag is true
        // for this textured batch; the untextured raster test passes false.
        GuardSoftwareRects(vertices, triangles, true, guarded);

        test::FillWithNoise({sdl->surface(), ours->surface()}, kCopySide, seed * 7919);
        // Columns 13 to 63 and rows 7 to 76. SDL takes the clip as renderer state, RasterCopies as
        // an argument.
        const SDL_Rect clip =
            c.clipped ? SDL_Rect{13, 7, 51, 70} : SDL_Rect{0, 0, kCopySide, kCopySide};
        SDL_Renderer* r = sdl->renderer();
        if (c.clipped) SDL_RenderSetClipRect(r, &clip);
        SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()),
                           guarded.data(), static_cast<int>(guarded.size()));
        // A refusal would leave bare noise on our side, so it fails here rather than as a pixel
        // difference.
        ASSERT_TRUE(RasterCopies(ours->surface(), clip, texels, vertices, guarded));

        const test::RgbDifference diff =
            test::CompareRgb(sdl->ReadPixels(), ours->ReadPixels(), kCopySide);
        // Released before the check on diff, because a failing ASSERT leaves the function at once.
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(texels);
        ASSERT_EQ(diff.count, 0) << "seed " << seed << ", first at " << diff.first;
    }
}

// RGBA and ARGB name the channel order: ABGR8888 holds R, G, B, A in memory on a little-endian
// machine. Opaque white in that format has no row, as RasterCopies turns it down; the plain test
// below checks that.
constexpr CopyCase kCopyCases[] = {
    {"RGBA white translucent", SDL_PIXELFORMAT_ABGR8888, false, true, false},
    {"RGBA tinted", SDL_PIXELFORMAT_ABGR8888, true, false, false},
    {"RGBA tinted translucent", SDL_PIXELFORMAT_ABGR8888, true, true, false},
    {"ARGB white", SDL_PIXELFORMAT_ARGB8888, false, false, false},
    {"ARGB white translucent", SDL_PIXELFORMAT_ARGB8888, false, true, false},
    {"ARGB tinted", SDL_PIXELFORMAT_ARGB8888, true, false, false},
    {"ARGB tinted translucent clipped", SDL_PIXELFORMAT_ARGB8888, true, true, true},
    {"RGBA tinted clipped", SDL_PIXELFORMAT_ABGR8888, true, false, true},
};

// An untinted RGBA picture goes through a blit of SDL's that is not matched here: SDL draws it.
TEST(SoftwareCopies, LeavesAnUntintedRgbaPictureToSdl) {
    auto target = SoftwareTarget::Create(kCopySide, kCopySide);
    ASSERT_NE(target, nullptr);
    SDL_Surface* texels = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(texels, nullptr);
    SDL_FillRect(texels, nullptr, SDL_MapRGBA(texels->format, 10, 200, 30, 128));
    const SDL_Color white{255, 255, 255, 255};
    const std::vector<SDL_Vertex> vertices = {{{8, 8}, white, {0, 0}},
                                              {{12, 8}, white, {1, 0}},
                                              {{12, 12}, white, {1, 1}},
                                              {{8, 12}, white, {0, 1}}};
    const std::vector<int> triangles = {0, 1, 2, 0, 2, 3};
    const Image before = target->ReadPixels();
    const SDL_Rect all{0, 0, kCopySide, kCopySide};
    EXPECT_FALSE(RasterCopies(target->surface(), all, texels, vertices, triangles));
    EXPECT_TRUE(target->ReadPixels() == before) << "nothing drawn";
    // Tinted, or scaled to another size, or not a pair: the same batch is taken or refused.
    std::vector<SDL_Vertex> tinted = vertices;
    // An alpha of 200 makes it a tint, so the same quad is now taken.
    for (SDL_Vertex& v : tinted) v.color = {255, 255, 255, 200};
    EXPECT_TRUE(RasterCopies(target->surface(), all, texels, tinted, triangles));
    std::vector<SDL_Vertex> scaled = tinted;
    // Eight pixels wide for four texels: no longer one to one.
    scaled[1].position.x = scaled[2].position.x = 16;
    EXPECT_FALSE(RasterCopies(target->surface(), all, texels, scaled, triangles));
    // Three indices are one triangle, half of the quad.
    EXPECT_FALSE(RasterCopies(target->surface(), all, texels, tinted, {triangles.data(), 3}));
    SDL_FreeSurface(texels);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoftwareCopiesTest, ::testing::ValuesIn(kCopyCases),
                         [](const auto& info) {
                             // GoogleTest accepts letters, digits and underscores in these names.
                             // The cast below is needed because isalnum is undefined for negative
                             // values.
                             std::string n = info.param.name;
                             for (char& ch : n) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return n;
                         });

}  // namespace
}  // namespace pomki
