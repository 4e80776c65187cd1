// Untextured triangles rasterised in place must land exactly as SDL's software renderer draws
// the same vertices through SDL_RenderGeometry: every pixel, on a noisy background so that
// every blend reads a different target.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/render/software_raster.h"
#include "platform/render/software_rects.h"
#include "render_test_support.h"

namespace pomki {
namespace {

// Compares RasterTriangles with SDL's software renderer on random scenes, pixel by pixel.
// MakeScene fills vertices and triangles from a seed, GuardSoftwareRects turns them into a guarded
// index list, and both renderers then draw the same lists with the same clip and blend over the
// same noise, so a difference comes from the rasterising itself. A RasterCase selects colours,
// shapes and corner positions. The plain tests cover corners that cannot be placed, which must
// draw nothing, and a surface format that must be refused.
constexpr int kSide = 96;

struct RasterCase {
    const char* name;
    bool blend;
    bool gradient;    // corners of different colours
    bool rectangles;  // upright one-colour pairs, which SDL fills as rectangles
    bool fractional;  // corners off whole pixels
    int reach;        // how far corners may lie outside the target
    bool clipped;
};

void PrintTo(const RasterCase& c, std::ostream* os) {
    *os << c.name;
}

// Without blend the alpha stays 255. With it, about one colour in six is forced to 0 and one in
// six to 255, so that both ends of the range turn up often.
SDL_Color RandomColor(test::SeededRandom& rnd, bool blend) {
    SDL_Color c{rnd.Byte(), rnd.Byte(), rnd.Byte(), 255};
    if (blend) {
        const int pick = rnd.Int(0, 5);
        c.a = pick == 0 ? 0 : pick == 1 ? 255 : rnd.Byte();
    }
    return c;
}

// Triangles, and pairs of them that make upright rectangles, in SDL's vertex form.
void MakeScene(const RasterCase& c, uint64_t seed, std::vector<SDL_Vertex>& vertices,
               std::vector<int>& triangles) {
    test::SeededRandom rnd{seed};
    // With a reach of 300 and a side of 96 the whole part runs from -300 to 396; fractional adds
    // 0.00 to 0.99 in hundredths.
    auto coord = [&]() {
        float v = static_cast<float>(rnd.Int(-c.reach, kSide + c.reach));
        if (c.fractional) v += static_cast<float>(rnd.Int(0, 99)) / 100.0f;
        return v;
    };
    for (int shape = 0; shape < 60; ++shape) {
        const int base = static_cast<int>(vertices.size());
        // Even shapes become rectangles and odd ones triangles, so each pair has other shapes next
        // to it in the batch.
        if (c.rectangles && shape % 2 == 0) {
            const float x0 = coord(), y0 = coord();
            // Whole-number sides at a possibly fractional corner: x0 = 3.25 with a width of 10
            // gives x1 = 13.25.
            const float x1 = x0 + static_cast<float>(rnd.Int(1, 40));
            const float y1 = y0 + static_cast<float>(rnd.Int(1, 40));
            const SDL_Color col = RandomColor(rnd, c.blend);
            for (SDL_FPoint p : {SDL_FPoint{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) {
                vertices.push_back({p, col, {0, 0}});
            }
            triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            continue;
        }
        const SDL_Color one = RandomColor(rnd, c.blend);
        // Every third gradient is a rim: one colour whose alpha alone changes.
        const bool rim = c.gradient && c.blend && shape % 3 == 1;
        for (int k = 0; k < 3; ++k) {
            SDL_Color col = c.gradient ? RandomColor(rnd, c.blend) : one;
            // Keeps the alpha just drawn for this corner and takes the rest from one. With
            // rectangles on, the rims are shapes 1, 7, 13 and so on, since even shapes never get
            // here.
            if (rim) col = {one.r, one.g, one.b, col.a};
            vertices.push_back({{coord(), coord()}, col, {0, 0}});
        }
        triangles.insert(triangles.end(), {base, base + 1, base + 2});
    }
}

class SoftwareRasterTest : public ::testing::TestWithParam<RasterCase> {};

TEST_P(SoftwareRasterTest, LandsExactlyAsSdlDrawsIt) {
    const RasterCase& c = GetParam();
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> triangles, guarded;
        MakeScene(c, seed, vertices, triangles);
        // What DrawList hands over: pairs that only look like rectangles are kept apart.
        GuardSoftwareRects(vertices, triangles, false, guarded);

        auto sdl = SoftwareTarget::Create(kSide, kSide);
        auto ours = SoftwareTarget::Create(kSide, kSide);
        ASSERT_TRUE(sdl && ours);
        // The same noise under both.
        test::FillWithNoise({sdl->surface(), ours->surface()}, kSide, seed * 7919);
        // The smaller clip lies inside the target, away from all four sides, so clipping to the
        // target alone would show up as a difference.
        const SDL_Rect clip = c.clipped ? SDL_Rect{13, 7, 51, 70} : SDL_Rect{0, 0, kSide, kSide};
        SDL_Renderer* r = sdl->renderer();
        if (c.clipped) SDL_RenderSetClipRect(r, &clip);
        // SDL_RenderGeometry without a texture blends by the renderer's draw mode, so this must
        // agree with the c.blend handed to RasterTriangles.
        SDL_SetRenderDrawBlendMode(r, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(r, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           guarded.data(), static_cast<int>(guarded.size()));
        ASSERT_TRUE(RasterTriangles(ours->surface(), clip, vertices, guarded, c.blend));

        // CompareRgb leaves alpha out: the noise has a top byte of 0, and just the colours have to
        // agree.
        const test::RgbDifference diff =
            test::CompareRgb(sdl->ReadPixels(), ours->ReadPixels(), kSide);
        ASSERT_EQ(diff.count, 0) << "seed " << seed << ", first at " << diff.first;
    }
}

constexpr RasterCase kRasterCases[] = {
    {"opaque one colour", false, false, false, false, 0, false},
    {"opaque gradients", false, true, false, false, 0, false},
    {"blended one colour", true, false, false, false, 0, false},
    {"blended gradients", true, true, false, false, 0, false},
    {"opaque rectangles among triangles", false, true, true, false, 0, false},
    {"blended rectangles among triangles", true, true, true, false, 0, false},
    {"corners between pixels", true, true, true, true, 0, false},
    {"corners far outside", true, true, false, true, 300, false},
    {"clipped", true, true, true, true, 40, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, SoftwareRasterTest, ::testing::ValuesIn(kRasterCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return n;
                         });

TEST(SoftwareRaster, CornersThatAreNotNumbersOrFarBeyondAnyTargetDrawNothing) {
    auto target = SoftwareTarget::Create(16, 16);
    ASSERT_NE(target, nullptr);
    target->Clear({0, 0, 0, 255});
    // 3e9 is finite but beyond the largest 32-bit int, 2147483647, so converting it to such an int
    // would be undefined, as it is for the other two.
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(), 3e9f};
    for (float b : bad) {
        const SDL_Vertex v[4] = {{{0, 0}, {255, 0, 0, 255}, {0, 0}},
                                 {{b, 0}, {255, 0, 0, 255}, {0, 0}},
                                 {{b, 16}, {255, 0, 0, 255}, {0, 0}},
                                 {{0, 16}, {255, 0, 0, 255}, {0, 0}}};
        // A triangle, and a pair SDL's test may take for a rectangle.
        const int tris[9] = {0, 1, 3, 0, 1, 2, 0, 2, 3};
        // Each of the three triangles uses corner 1 or 2, which hold b. The call still reports
        // success: drawing nothing is its answer to such corners, not a refusal.
        EXPECT_TRUE(RasterTriangles(target->surface(), {0, 0, 16, 16}, v, tris, true));
    }
    const Image image = target->ReadPixels();
    EXPECT_EQ(test::CountPixels(image, [](Rgba8 c) { return c != Rgba8{0, 0, 0, 255}; }), 0);
}

TEST(SoftwareRaster, RefusesASurfaceOfAnotherFormat) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(s, nullptr);
    const SDL_Vertex v[3] = {{{0, 0}, {255, 0, 0, 255}, {0, 0}},
                             {{8, 0}, {255, 0, 0, 255}, {0, 0}},
                             {{0, 8}, {255, 0, 0, 255}, {0, 0}}};
    const int tri[3] = {0, 1, 2};
    // Known zeros, so the check on the first pixel tells whether the triangle was drawn: (0, 0) is
    // its right-angled corner and would turn red.
    std::memset(s->pixels, 0, static_cast<size_t>(s->pitch) * 8);
    EXPECT_FALSE(RasterTriangles(s, {0, 0, 8, 8}, v, tri, false));
    EXPECT_EQ(static_cast<uint32_t*>(s->pixels)[0], 0u) << "nothing drawn";
    SDL_FreeSurface(s);
}

}  // namespace
}  // namespace pomki
