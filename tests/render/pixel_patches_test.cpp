// Patches of a target merge until none overlap, and with the rectangles around them cover every
// pixel of the target exactly once.

#include "platform/render/pixel_patches.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace pomki {
namespace {

struct PatchCase {
    const char* what;
    std::vector<SDL_Rect> patches;
    size_t merged;
};

class PixelPatches : public testing::TestWithParam<PatchCase> {};

TEST_P(PixelPatches, MergedAndAroundCoverEachPixelOnce) {
    constexpr int kWidth = 40, kHeight = 30;
    std::vector<SDL_Rect> patches = GetParam().patches;
    MergePixelPatches(patches);
    EXPECT_EQ(patches.size(), GetParam().merged);
    std::vector<int> covered(kWidth * kHeight, 0);
    for (const SDL_Rect& p : patches) {
        for (int y = p.y; y < p.y + p.h; ++y) {
            for (int x = p.x; x < p.x + p.w; ++x) ++covered[y * kWidth + x];
        }
    }
    // Every pixel of an input lies in some merged patch, and no pixel in two.
    for (const SDL_Rect& p : GetParam().patches) {
        for (int y = p.y; y < p.y + p.h; ++y) {
            for (int x = p.x; x < p.x + p.w; ++x) EXPECT_GE(covered[y * kWidth + x], 1);
        }
    }
    std::vector<SDL_Rect> around;
    PixelsAroundPatches(kWidth, kHeight, patches, around);
    for (const SDL_Rect& r : around) {
        ASSERT_GT(r.w, 0);
        ASSERT_GT(r.h, 0);
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) ++covered[y * kWidth + x];
        }
    }
    for (int i = 0; i < kWidth * kHeight; ++i) ASSERT_EQ(covered[i], 1) << "pixel " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PixelPatches,
    testing::Values(PatchCase{"none", {}, 0}, PatchCase{"an empty one", {{5, 5, 0, 4}}, 0},
                    PatchCase{"one inside", {{5, 6, 7, 8}}, 1},
                    PatchCase{"the whole target", {{0, 0, 40, 30}}, 1},
                    PatchCase{"apart", {{1, 1, 4, 4}, {30, 20, 5, 5}, {12, 2, 3, 20}}, 3},
                    PatchCase{"touching edges stay apart", {{0, 0, 10, 10}, {10, 0, 5, 10}}, 2},
                    PatchCase{"overlapping", {{2, 2, 10, 10}, {8, 8, 10, 10}}, 1},
                    // The last two merge into bounds that then reach the first.
                    PatchCase{"a chain", {{8, 1, 3, 2}, {0, 0, 6, 6}, {4, 4, 6, 6}}, 1},
                    PatchCase{"side by side in one band", {{0, 10, 5, 5}, {20, 10, 20, 5}}, 2}),
    [](const testing::TestParamInfo<PatchCase>& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

}  // namespace
}  // namespace pomki
