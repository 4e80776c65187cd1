/*
 * Draws sprites in front of one camera with a sky background and checks the pixels: coverage,
 * tint, draw order, shapes, gradients, outlines, textures and tiling. A test sets fields on a
 * SpriteRenderer, runs a frame and probes world points with AtWorld; an Image is a finished
 * picture, so every change needs a new Frame before it can be seen. Edges may blend with the
 * background over about a pixel, which is why the coverage checks leave a margin. The last tests
 * load scenes whose textures are broken or missing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/render_fixture.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/graphics/texture2d.h"
#include "platform/log/log.h"

namespace pomki::test {
namespace {

class SpriteRender : public RenderTest {
  protected:
    // The base constructor has already set up the world and the render system, so a camera can be
    // made here.
    SpriteRender() { MakeCamera("Main", kSky); }

    SpriteRenderer* Sprite(const std::string& name, Vector3 at, Vector2 size, Color color) {
        auto* s = Add<SpriteRenderer>(name, at);
        s->size = size;
        s->color = color;
        return s;
    }
};

TEST_F(SpriteRender, AFilledBoxCoversExactlyItsPixels) {
    // 2 x 1.5 units at (1, 0.5): pixels x 180..243, y 280..327 (32 pixels a unit).
    Sprite("Box", {1, 0.5f, 0}, {2, 1.5f}, {1, 0, 0, 1});
    const Image frame = Frame();
    int red = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const bool inside = x >= 180 && x < 244 && y >= 280 && y < 328;
            // The ring one pixel outside the box, where blending is allowed. Beyond it every pixel
            // must be pure sky.
            const bool rim = x >= 179 && x <= 244 && y >= 279 && y <= 328 && !inside;
            const Rgba8 p = frame.At(x, y);
            if (p == kRed) ++red;
            if (!inside && !rim) {
                ASSERT_EQ(p, kSky8) << x << "," << y;
            }
        }
    }
    // The one-pixel rim straddles the edge, so at most the outermost ring of the box blends.
    EXPECT_GE(red, 62 * 46);
    EXPECT_LE(red, 64 * 48);
    // This pixel and the next one checked are opposite corners of that 62 x 46 interior.
    EXPECT_EQ(frame.At(181, 281), kRed);
    EXPECT_EQ(frame.At(242, 326), kRed);
}

TEST_F(SpriteRender, ColourIsTheSpritesTimesItsMaterialsTint) {
    auto* s = Sprite("Box", {}, {2, 2}, {1, 1, 0, 1});
    EXPECT_EQ(AtWorld(Frame(), 0, 0), (Rgba8{255, 255, 0, 255}));
    auto material = Material::Create(Shader::Find("Sprites/Default"));
    // The sprite's red of 1 times 0.5 is 127.5 in 8 bits, rounded to 128. Green stays 255 and blue
    // stays 0.
    material->SetColor("_Color", {0.5f, 1, 1, 1});
    s->SetMaterial(material);
    EXPECT_EQ(AtWorld(Frame(), 0, 0), (Rgba8{128, 255, 0, 255}));
    // A shader without a tint leaves the colour as it is.
    s->SetMaterial(Material::Create(Shader::Find("Unlit/Texture")));
    EXPECT_EQ(AtWorld(Frame(), 0, 0), (Rgba8{255, 255, 0, 255}));
}

TEST_F(SpriteRender, ChangingASharedMaterialRecoloursEverySpriteDrawnWithIt) {
    auto material = Material::Create(Shader::Find("Sprites/Default"));
    auto* left = Sprite("Left", {-2, 0, 0}, {2, 2}, {1, 1, 1, 1});
    auto* right = Sprite("Right", {2, 0, 0}, {2, 2}, {1, 1, 1, 1});
    left->SetMaterial(material);
    right->SetMaterial(material);
    // Set after both sprites were given the material, so they must read its colour when drawn, not
    // keep one from the time of assignment.
    material->SetColor("_Color", {0, 0, 1, 1});
    Image frame = Frame();
    EXPECT_EQ(AtWorld(frame, -2, 0), kBlue);
    EXPECT_EQ(AtWorld(frame, 2, 0), kBlue);
    // material() gives the left sprite a copy of its own.
    left->material()->SetColor("_Color", {0, 1, 0, 1});
    frame = Frame();
    EXPECT_EQ(AtWorld(frame, -2, 0), kGreen);
    EXPECT_EQ(AtWorld(frame, 2, 0), kBlue);
    // The shared material is still blue, so the change to green went into the left sprite's copy
    // alone.
    EXPECT_EQ(material->GetColor("_Color"), (Color{0, 0, 1, 1}));
}

// Two overlapping boxes, red registered first and green second: which shows where they meet.
struct OrderCase {
    // Used as the case's name by the test framework, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    const char* redLayer;
    int redOrder;
    // The camera stands at z -10 and looks toward larger z, so a smaller z is nearer.
    float redZ;
    const char* greenLayer;
    int greenOrder;
    float greenZ;
    // The colour expected where the two boxes overlap.
    Rgba8 top;
};

class SpriteOrder : public SpriteRender, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SpriteOrder, LaterLayersThenHigherOrdersThenNearerSpritesDrawOnTop) {
    const OrderCase c = GetParam();
    auto* red = Sprite("Red", {0, 0, c.redZ}, {2, 2}, {1, 0, 0, 1});
    red->sortingLayerName = c.redLayer;
    red->sortingOrder = c.redOrder;
    auto* green = Sprite("Green", {0.5f, 0, c.greenZ}, {2, 2}, {0, 1, 0, 1});
    green->sortingLayerName = c.greenLayer;
    green->sortingOrder = c.greenOrder;
    // Red spans x -1 to 1 and green -0.5 to 1.5, so they share -0.5 to 1, and 0.25 is the middle
    // of that.
    EXPECT_EQ(AtWorld(Frame(), 0.25f, 0), c.top);
}

// The keys are compared in turn: layer, order, z, then registration. Order -100 in "Partcle" still
// beats 100 in "Default" because the layer decides first. The unknown layer "Gone" counts as
// Default, so green wins there by its order of 1. Registration alone would leave green on top, so
// each case expecting red proves that an earlier key overrules it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteOrder,
    ::testing::Values(
        OrderCase{"SameKeyKeepsRegistrationOrder", "Default", 0, 0, "Default", 0, 0, kGreen},
        OrderCase{"HigherOrderWins", "Default", 1, 0, "Default", 0, 0, kRed},
        OrderCase{"NegativeOrderGoesUnder", "Default", 0, 0, "Default", -3, 0, kRed},
        OrderCase{"LaterLayerBeatsAnyOrder", "Partcle", -100, 0, "Default", 100, 0, kRed},
        OrderCase{"LayersGoInProjectOrder", "New Layer", 0, 0, "hantoumei", 5, 0, kRed},
        OrderCase{"UnknownLayerCountsAsDefault", "Gone", 0, 0, "Default", 1, 0, kGreen},
        OrderCase{"FartherZDrawsFirst", "Default", 0, -1, "Default", 0, 2, kRed},
        OrderCase{"OrderBeatsZ", "Default", 1, 5, "Default", 0, -5, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteRender, ShapesFillTheirSizeAndLeaveTheirCornersOpen) {
    struct Case {
        SpriteShape shape;
        Vector2 probeInside;
        Vector2 probeOutside;  // inside the size's box, outside the shape
    };
    // The circle, for one, has radius 1: (0.8, 0) is inside, while (0.9, 0.9) is 1.27 from the
    // centre, outside the circle but within its 2 x 2 box.
    const Case cases[] = {
        {SpriteShape::Circle, {0.8f, 0}, {0.9f, 0.9f}},
        {SpriteShape::RoundedBox, {0.9f, 0}, {0.97f, 0.97f}},
        {SpriteShape::Capsule, {0.9f, 0}, {0.95f, 0.45f}},
        {SpriteShape::Star, {0, 0.9f}, {0.9f, 0.9f}},
        {SpriteShape::Heart, {0, 0}, {0.9f, -0.9f}},
    };
    auto* s = Sprite("Shape", {}, {2, 2}, {1, 0, 0, 1});
    s->cornerRadius = 0.3f;
    for (const Case& c : cases) {
        s->shape = c.shape;
        // At 2 x 1 the capsule's right end is a half circle of radius 0.5 around (0.5, 0). The
        // probe (0.9, 0) is 0.4 from there and inside; (0.95, 0.45) is 0.64 away and outside.
        s->size = c.shape == SpriteShape::Capsule ? Vector2{2, 1} : Vector2{2, 2};
        const Image frame = Frame();
        EXPECT_EQ(AtWorld(frame, c.probeInside.x, c.probeInside.y), kRed) << int(c.shape);
        EXPECT_EQ(AtWorld(frame, c.probeOutside.x, c.probeOutside.y), kSky8) << int(c.shape);
    }
}

TEST_F(SpriteRender, ASmallCircleDrawnAsAPictureLooksLikeTheTessellatedOne) {
    // A plain circle is copied from a picture of itself; the same circle with a one-colour
    // gradient is tessellated. They may differ only along the one-pixel rim.
    for (float x : {0.0f, 0.3f, 0.55f}) {
        // The centre falls at pixel x 180, 189.6 and 197.6 with y at 313.6, so the copied picture
        // is also tried off the pixel grid.
        auto* s = Sprite("Ball", {x, 0.2f, 0}, {2.4f, 2.4f}, {1, 0, 0, 1});
        s->shape = SpriteShape::Circle;
        const Image copied = Frame();
        s->fill = SpriteFill::Linear;
        // Both ends of the gradient have the same colour, so the look stays plain while the
        // drawing takes the other route.
        s->gradientColor = s->color;
        const Image tessellated = Frame();
        for (int py = 0; py < 640; ++py) {
            for (int px = 0; px < 360; ++px) {
                if (copied.At(px, py) == tessellated.At(px, py)) continue;
                // A pixel's centre is half a pixel in from its corner, hence the 0.5 before
                // measuring from the ball's centre.
                const float dx = px + 0.5f - (180 + 32 * x), dy = py + 0.5f - (320 - 32 * 0.2f);
                // The radius is 1.2 units, or 38.4 pixels, so a differing pixel must lie between
                // 36.9 and 39.9 pixels from the centre.
                EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 1.2f * 32, 1.5f) << px << "," << py;
            }
        }
        // Removed at once, so the next ball is drawn alone.
        GameObject::DestroyImmediate(s->gameObject());
    }
}

TEST_F(SpriteRender, APolygonIsFilledInsideItsPoints) {
    auto* s = Sprite("Wedge", {}, {1, 1}, {0, 0, 1, 1});
    s->shape = SpriteShape::Polygon;
    // The slanted side runs along x + y = 0: (-1, -1) is on the filled side and (1, 1) beyond it.
    // The filled probe lies outside a 1 x 1 box, so the size does not clip the points.
    s->points = {{-2, -2}, {2, -2}, {-2, 2}};
    const Image frame = Frame();
    EXPECT_EQ(AtWorld(frame, -1, -1), kBlue);
    EXPECT_EQ(AtWorld(frame, 1, 1), kSky8);
}

TEST_F(SpriteRender, ALinearGradientRunsTheWayItsAngleSays) {
    auto* s = Sprite("Sky", {}, {4, 4}, {0, 0, 0, 1});
    s->fill = SpriteFill::Linear;
    s->gradientColor = {1, 1, 1, 1};
    s->gradientAngle = 90;  // black at the bottom, white at the top
    Image frame = Frame();
    // Between black and white one channel is enough to compare. Only the order of brightness is
    // checked, not exact values along the way.
    EXPECT_LT(AtWorld(frame, 0, -1.5f).r, AtWorld(frame, 0, 0).r);
    EXPECT_LT(AtWorld(frame, 0, 0).r, AtWorld(frame, 0, 1.5f).r);
    // Equal values at the same height show that a 90 degree gradient does not change sideways.
    EXPECT_EQ(AtWorld(frame, -1.5f, 1).r, AtWorld(frame, 1.5f, 1).r);
    s->gradientAngle = 0;  // left to right
    frame = Frame();
    EXPECT_LT(AtWorld(frame, -1.5f, 0).r, AtWorld(frame, 1.5f, 0).r);
}

TEST_F(SpriteRender, TheOutlineIsDrawnOnTheEdgeInItsOwnColour) {
    auto* s = Sprite("Ring", {}, {4, 4}, {1, 1, 1, 1});
    s->shape = SpriteShape::Circle;
    s->outlineWidth = 0.5f;
    s->outlineColor = {0, 0, 1, 1};
    const Image frame = Frame();
    // The radius is 2, and this pixel begins right at the edge and lies outside it, so blue here
    // means the outline reaches past the circle itself.
    EXPECT_EQ(AtWorld(frame, 2, 0), kBlue);
    EXPECT_EQ(AtWorld(frame, 0, -2), kBlue);
    EXPECT_EQ(AtWorld(frame, 0, 0), kWhite);
}

// quad.png is four 4 x 4 texel squares: red, green over blue, white.
TEST_F(SpriteRender, ATextureIsStretchedOverTheSizeAndFlipped) {
    auto* s = Sprite("Quad", {}, {4, 4}, {1, 1, 1, 1});
    s->sprite = Texture2D::Load("quad");
    ASSERT_TRUE(s->sprite);
    Image frame = Frame();
    // The picture's first row is drawn at the top, where world y is larger, so its red square
    // shows at the upper left.
    EXPECT_EQ(AtWorld(frame, -1, 1), kRed);
    EXPECT_EQ(AtWorld(frame, 1, 1), kGreen);
    EXPECT_EQ(AtWorld(frame, -1, -1), kBlue);
    EXPECT_EQ(AtWorld(frame, 1, -1), kWhite);
    // Swaps the columns: the upper left now shows green, and the lower right shows blue.
    s->flipX = true;
    frame = Frame();
    EXPECT_EQ(AtWorld(frame, -1, 1), kGreen);
    EXPECT_EQ(AtWorld(frame, 1, -1), kBlue);
    // Turned off again so that flipY is seen alone: the rows swap, with blue at the upper left and
    // white at the upper right.
    s->flipX = false;
    s->flipY = true;
    s->color = {1, 1, 1, 1};
    frame = Frame();
    EXPECT_EQ(AtWorld(frame, -1, 1), kBlue);
    EXPECT_EQ(AtWorld(frame, 1, 1), kWhite);
}

TEST_F(SpriteRender, ATiledStrapRepeatsItsPictureAlongItsDrawSize) {
    // stripe.png is red | blue; at 2 texels a unit each stripe is half a unit wide.
    auto* s = Sprite("Strap", {}, {4, 0.5f}, {1, 1, 1, 1});
    s->sprite = Texture2D::Load("stripe");
    s->drawMode = SpriteDrawMode::Tiled;
    // Four units at 2 texels a unit make 8 stripes, each 16 screen pixels wide.
    s->pixelsPerUnit = 2;
    Image frame = Frame();
    for (int i = 0; i < 8; ++i) {
        // Starts a quarter unit in from the left edge at -2 and steps by one stripe, so each probe
        // hits a stripe's middle: -1.75 is red, -1.25 blue, and 1.75 blue for i = 7.
        EXPECT_EQ(AtWorld(frame, -2 + 0.25f + 0.5f * i, 0), i % 2 == 0 ? kRed : kBlue) << i;
    }
    // Lengthened, the strap shows more stripes instead of wider ones.
    s->size = {6, 0.5f};
    // Six units hold 12 stripes. The pattern still starts with red at the left edge, now -3, and
    // ends with blue at 3.
    frame = Frame();
    EXPECT_EQ(AtWorld(frame, -3 + 0.25f, 0), kRed);
    EXPECT_EQ(AtWorld(frame, -3 + 0.75f, 0), kBlue);
    EXPECT_EQ(AtWorld(frame, 3 - 0.25f, 0), kBlue);
}

TEST_F(SpriteRender, AMaterialsPictureShowsWhenTheSpriteHasNone) {
    auto* s = Sprite("Box", {}, {4, 4}, {1, 1, 1, 1});
    auto material = Material::Create(Shader::Find("Sprites/Default"));
    // The sprite field is left unset, so the picture has to come from the material; the sprite's
    // white colour leaves its red as it is.
    material->SetTexture("_MainTex", Texture2D::Load("quad"));
    s->SetMaterial(material);
    EXPECT_EQ(AtWorld(Frame(), -1, 1), kRed);
}

TEST_F(SpriteRender, PixelsChangedAtRunTimeAreShownNextFrame) {
    auto picture = std::make_shared<Texture2D>(Image(1, 1, kRed));
    auto* s = Sprite("Screen", {}, {2, 2}, {1, 1, 1, 1});
    s->sprite = picture;
    EXPECT_EQ(AtWorld(Frame(), 0, 0), kRed);
    // Changes the texture in place. The sprite is not assigned again, so the new pixels must be
    // picked up through the texture it already holds.
    picture->SetPixels(Image(1, 1, kGreen));
    EXPECT_EQ(AtWorld(Frame(), 0, 0), kGreen);
}

TEST_F(SpriteRender, AnUndecodableTextureIsLoggedAndTheSpriteKeepsItsShape) {
    LogCapture log;
    // A texture that cannot be decoded does not fail the load: it costs a log line naming the
    // file, and the sprite is still drawn, green at the origin.
    ASSERT_TRUE(world_->LoadSceneNow("BrokenTexture"));
    EXPECT_TRUE(log.Contains("broken.png"));
    // Made after the load, so the check does not rely on the constructor's camera outliving it.
    MakeCamera("Main", kSky);
    EXPECT_EQ(AtWorld(Frame(), 0, 0), kGreen);
}

TEST_F(SpriteRender, ScenesNamingAMissingTextureAreRefused) {
    std::string why;
    // Unlike an undecodable picture, a name with no texture behind it fails the load, and the
    // reason must give both that name and the scene file.
    EXPECT_FALSE(world_->LoadSceneNow("MissingTexture", &why));
    EXPECT_NE(why.find("no texture \"nowhere\""), std::string::npos) << why;
    EXPECT_NE(why.find("MissingTexture.yaml:"), std::string::npos) << why;
}

}  // namespace
}  // namespace pomki::test
