// The draw list's order (layer, then order in layer, then submission) and its clipping.

#include <gtest/gtest.h>

#include "render_test_support.h"

namespace pomki {
namespace {

using test::kBlue;
using test::kRed;

// The two draw keys, each written as layer then order, and the colour expected where the shapes
// overlap.
struct OrderCase {
    const char* name;
    DrawKey red;   // added first
    DrawKey blue;  // added second
    Rgba8 top;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawOrder : public ::testing::TestWithParam<OrderCase> {};

// The red box covers x 5 to 25 and the blue circle 15 to 35, so x = 21 lies in both, 8 only in red
// and 32 only in blue.
TEST_P(DrawOrder, LaterKeysDrawOverEarlierOnes) {
    const OrderCase& c = GetParam();
    const Image image = test::Render(40, 40, test::kBlack, [&](DrawList& list) {
        list.Fill(Box{{15, 20}, {20, 20}}, kRed, Affine::Identity(), c.red);
        list.Fill(Circle{{25, 20}, 10}, kBlue, Affine::Identity(), c.blue);
    });
    EXPECT_EQ(image.At(21, 20), c.top) << "where the two overlap";
    EXPECT_EQ(image.At(8, 20), kRed);
    EXPECT_EQ(image.At(32, 20), kBlue);
}

// Red is submitted first, so it can end on top only through a higher key. In LayerBeatsOrder blue
// wins on layer 1 although its order is -100 against 100.
INSTANTIATE_TEST_SUITE_P(
    Keys, DrawOrder,
    ::testing::Values(OrderCase{"SameKeyKeepsSubmissionOrder", {0, 0}, {0, 0}, kBlue},
                      OrderCase{"HigherLayerOnTop", {1, 0}, {0, 0}, kRed},
                      OrderCase{"HigherOrderOnTop", {0, 5}, {0, -5}, kRed},
                      OrderCase{"LayerBeatsOrder", {0, 100}, {1, -100}, kBlue},
                      OrderCase{"NegativeLayerBelow", {-1, 0}, {0, 0}, kBlue}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawOrder, ManyDrawsInOneLayerStackInSubmissionOrder) {
    // Same key throughout: each box covers the previous one's right half.
    const Image image = test::Render(120, 20, test::kBlack, [](DrawList& list) {
        // Box i covers x from 10i to 10i + 20, and its grey, 20 to 200, identifies it.
        for (int i = 0; i < 10; ++i) {
            const uint8_t v = static_cast<uint8_t>(20 * (i + 1));
            list.Fill(Box{{10.0f + 10 * i, 10}, {20, 16}}, Rgba8{v, v, v, 255}, Affine::Identity());
        }
    });
    for (int i = 0; i < 10; ++i) {
        // The sample at 10i + 8 lies left of the next box but still under box i - 1 for i > 0. For
        // i = 3 that is x = 38, where box 2 (20 to 40) must be hidden by box 3 (30 to 50), giving
        // 80.
        EXPECT_EQ(image.At(5 + 10 * i + 3, 10).r, 20 * (i + 1)) << "box " << i;
    }
}

TEST(DrawList, ClipLimitsTheDrawsAddedAfterIt) {
    const Image image = test::Render(40, 40, test::kBlack, [](DrawList& list) {
        list.SetClip(SDL_Rect{10, 10, 10, 10});
        list.Fill(Box{{20, 20}, {40, 40}}, kRed, Affine::Identity());
        // Lifting the clip does not widen the red box already in the list: a draw keeps the clip
        // that was set when it was added.
        list.SetClip(std::nullopt);
        list.Fill(Box{{35, 35}, {10, 10}}, kBlue, Affine::Identity());
    });
    EXPECT_EQ(image.At(15, 15), kRed);
    EXPECT_EQ(image.At(5, 5), test::kBlack) << "outside the clip";
    EXPECT_EQ(image.At(25, 15), test::kBlack) << "outside the clip";
    EXPECT_EQ(image.At(35, 35), kBlue) << "after the clip was lifted";
}

TEST(DrawList, FlushDrawsOnceAndEmptiesTheList) {
    auto target = SoftwareTarget::Create(20, 20);
    target->Clear(test::kBlack);
    DrawList list;
    // Half transparent on purpose: an opaque box drawn twice would look the same, but this one
    // would turn brighter on a second blend.
    list.Fill(Box{{10, 10}, {10, 10}}, Rgba8{255, 255, 255, 128}, Affine::Identity());
    EXPECT_FALSE(list.empty());
    list.Flush(*target);
    EXPECT_TRUE(list.empty());
    const Image once = target->ReadPixels();
    list.Flush(*target);
    EXPECT_EQ(target->ReadPixels(), once) << "a second flush blends nothing more";
}

}  // namespace
}  // namespace pomki
