/*
 * Draws lines through a camera and reads back single pixels to check width, colour, material,
 * coordinate space and caps. Most tests start from one horizontal line eight units long, change a
 * property and render again. A frame is 360 by 640 pixels at 32 pixels per world unit, with the
 * world origin at its centre, which is where the expected numbers come from.
 */
#include <gtest/gtest.h>

#include "engine/graphics/render_fixture.h"
#include "platform/graphics/line_renderer.h"

namespace pomki::test {
namespace {

class LineRender : public RenderTest {
  protected:
    LineRender() { MakeCamera("Main", kSky); }

    LineRenderer* Horizontal(float width, Color color) {
        auto* line = Add<LineRenderer>("Line");
        const Vector3 points[] = {{-4, 0, 0}, {4, 0, 0}};
        line->SetPositions(points);
        line->SetWidth(width);
        line->startColor = line->endColor = color;
        return line;
    }

    // Rows of the column through x = 0 that show `color`.
    static int Thickness(const Image& frame, Rgba8 color) {
        int rows = 0;
        // Only exact matches count, so blended rim pixels are left out. Column 180 is the first
        // one right of the centre.
        for (int y = 0; y < frame.height; ++y) rows += frame.At(180, y) == color ? 1 : 0;
        return rows;
    }
};

class LineWidth : public LineRender, public ::testing::WithParamInterface<float> {};

TEST_P(LineWidth, ALineIsAsThickAsItsWidthInWorldUnits) {
    const float width = GetParam();
    Horizontal(width, {1, 0, 0, 1});
    const Image frame = Frame();
    // A width of 0.25 gives 8 pixels, so 6 to 8 rows of pure red pass. The two sky probes sit 0.1
    // units, about 3 pixels, beyond the edges.
    const int pixels = static_cast<int>(width * 32);
    // Full colour everywhere but the one-pixel rim on each side.
    EXPECT_GE(Thickness(frame, kRed), pixels - 2);
    EXPECT_LE(Thickness(frame, kRed), pixels);
    EXPECT_EQ(AtWorld(frame, 0, width / 2 + 0.1f), kSky8);
    EXPECT_EQ(AtWorld(frame, 0, -width / 2 - 0.1f), kSky8);
}

INSTANTIATE_TEST_SUITE_P(Widths, LineWidth, ::testing::Values(0.25f, 0.5f, 1.0f, 2.0f));

TEST_F(LineRender, WidthAndColourRunFromTheStartToTheEnd) {
    auto* line = Horizontal(1, {1, 0, 0, 1});
    line->endWidth = 0.25f;
    line->endColor = {0, 0, 1, 1};
    const Image frame = Frame();
    // At x = -3.9 the line is still about 0.99 wide, so 0.4 is inside its half width. At x = 3.9
    // it has shrunk to about 0.26, and the same offset misses it.
    EXPECT_EQ(AtWorld(frame, -3.9f, 0.4f), (AtWorld(frame, -3.9f, 0)));
    EXPECT_EQ(AtWorld(frame, 3.9f, 0.4f), kSky8);
    EXPECT_GT(AtWorld(frame, -3.5f, 0).r, AtWorld(frame, 3.5f, 0).r);
    EXPECT_LT(AtWorld(frame, -3.5f, 0).b, AtWorld(frame, 3.5f, 0).b);
}

TEST_F(LineRender, TheLineShadersOverlayColourTintsItAndChangesTakeEffectNextFrame) {
    auto* line = Horizontal(1, {1, 1, 1, 1});
    auto material = Material::Create(Shader::Find("Shader Forge/Line"));
    ASSERT_TRUE(material->shader());
    material->SetColor("_OverlayColor", {1, 0, 0, 1});
    material->SetTexture("_Texture", nullptr);
    line->SetMaterial(material);
    EXPECT_EQ(AtWorld(Frame(), 0, 0), kRed);
    // The material is changed after it was handed to the line, without a second SetMaterial, so
    // this fails if the line keeps its own copy.
    material->SetColor("_OverlayColor", {0, 1, 0, 1});
    EXPECT_EQ(AtWorld(Frame(), 0, 0), kGreen);
    // "_Color" is not this shader's tint.
    material->SetColor("_Color", {0, 0, 1, 1});
    EXPECT_EQ(AtWorld(Frame(), 0, 0), kGreen);
}

TEST_F(LineRender, LocalPointsMoveWithTheirObjectButWorldPointsStay) {
    auto* line = Horizontal(0.5f, {1, 0, 0, 1});
    line->transform().SetPosition({0, 3, 0});
    // The object stands at y = 3, yet the line shows at y = 0, because points are in world space
    // until the flag is cleared.
    EXPECT_EQ(AtWorld(Frame(), 0, 0), kRed);
    line->useWorldSpace = false;
    const Image frame = Frame();
    EXPECT_EQ(AtWorld(frame, 0, 0), kSky8);
    EXPECT_EQ(AtWorld(frame, 0, 3), kRed);
}

TEST_F(LineRender, PointsSetOneByOneAfterTheCountAreDrawn) {
    auto* line = Add<LineRenderer>("Line");
    line->SetWidth(0.5f);
    line->startColor = line->endColor = {0, 0, 1, 1};
    line->SetPositionCount(3);
    line->SetPosition(0, {-3, -3, 0});
    line->SetPosition(1, {0, 0, 0});
    line->SetPosition(2, {3, -3, 0});
    line->SetPosition(3, {9, 9, 0});  // beyond the count: ignored
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(2), (Vector3{3, -3, 0}));
    const Image frame = Frame();
    EXPECT_EQ(AtWorld(frame, -1.5f, -1.5f), kBlue);
    EXPECT_EQ(AtWorld(frame, 1.5f, -1.5f), kBlue);
    // Lies between the two arms, about 1.4 units from either, so a filled or closed shape would be
    // caught here.
    EXPECT_EQ(AtWorld(frame, 0, -2), kSky8);
}

TEST_F(LineRender, RoundCapsReachPastTheEndPoints) {
    auto* line = Horizontal(1, {1, 0, 0, 1});
    EXPECT_EQ(AtWorld(Frame(), 4.3f, 0), kSky8);
    line->roundCaps = true;
    const Image frame = Frame();
    // The cap has a radius of 0.5 around (4, 0). This point is 0.3 away and covered; the next is
    // about 0.57 away, where a square cap would still show.
    EXPECT_EQ(AtWorld(frame, 4.3f, 0), kRed);
    EXPECT_EQ(AtWorld(frame, 4.4f, 0.4f), kSky8);  // round, not square
}

TEST_F(LineRender, ALineFoldedOntoOnePointShowsNothing) {
    auto* line = Horizontal(1, {1, 0, 0, 1});
    line->roundCaps = true;
    // Both points become the origin, leaving no length or direction. Round caps are on, so a cap
    // drawn alone would show as a dot.
    line->SetPosition(0, {});
    line->SetPosition(1, {});
    EXPECT_EQ(AtWorld(Frame(), 0, 0), kSky8);
}

}  // namespace
}  // namespace pomki::test
