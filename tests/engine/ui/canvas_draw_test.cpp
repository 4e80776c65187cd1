/*
 * Draws canvases in software and checks the resulting pixels. Most tests go through the fixture's
 * Draw, which sends one canvas through a draw list to a 360 by 640 target; the last lets the
 * render system draw a whole world. Screen positions count up from the bottom left while image
 * rows count down from the top, and the fixture's helpers convert between the two. Whatever
 * differs from the white paper counts as ink.
 */
#include <gmock/gmock.h>

#include "engine/ui/ui_test_world.h"
#include "platform/camera/camera.h"
#include "platform/graphics/render_system.h"
#include "platform/graphics/texture_uploads.h"
#include "platform/render/draw_list.h"
#include "platform/render/font_lookup.h"
#include "platform/render/render_target.h"
#include "platform/render/text.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/text.h"

namespace pomki::test {
namespace {

// Any pixel that is not exactly this colour counts as ink, so something drawn in opaque white
// would go unnoticed.
constexpr Rgba8 kPaper{255, 255, 255, 255};

// Canvases drawn through a real draw list into a software target of the
// screen's size, as the render system draws them headless.
class CanvasDrawTest : public UiTest {
  protected:
    void SetUp() override {
        target_ = SoftwareTarget::Create(360, 640);
        ASSERT_NE(target_, nullptr);
    }
    // Clears the target first, so each call shows this one canvas alone. The canvas only fills the
    // list; pixels change at Flush and must be read after it. Textures are uploaded through the
    // target's own renderer, and uploads_ keeps its state between calls.
    Image Draw(Canvas* canvas, TextRenderer* text = nullptr) {
        target_->Clear(kPaper);
        DrawList list;
        canvas->Draw(list, Affine::ScreenToPixels(640), text,
                     [this](const Texture2D& t) { return uploads_.Get(target_->renderer(), t); });
        list.Flush(*target_);
        return target_->ReadPixels();
    }
    // Pixels of a screen rect (origin bottom left) that are not paper.
    static int InkIn(const Image& frame, Rect screen) {
        int ink = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                // Tests the centre of each pixel: row 0 is at height 639.5 and row 639 at 0.5.
                float sx = x + 0.5f, sy = 640 - (y + 0.5f);
                bool inside = sx >= screen.x && sx <= screen.x + screen.w && sy >= screen.y &&
                              sy <= screen.y + screen.h;
                if (inside && !(frame.At(x, y) == kPaper)) ++ink;
            }
        }
        return ink;
    }
    // Counts the whole screen and takes away what is inside, which gives the right number only as
    // long as the two counts cover the same frame.
    static int InkOutside(const Image& frame, Rect screen) {
        return InkIn(frame, {0, 0, 360, 640}) - InkIn(frame, screen);
    }
    static Rgba8 AtScreen(const Image& frame, int x, int y) { return frame.At(x, 639 - y); }

    // Members are destroyed in reverse order, so uploads_ goes before the target whose renderer it
    // was used with.
    std::unique_ptr<SoftwareTarget> target_;
    TextureUploads uploads_;
};

TEST_F(CanvasDrawTest, JapaneseTextShowsInsideItsRect) {
    auto font = FindJapaneseFont();
    ASSERT_TRUE(font) << "the Japanese font must be installed (fonts-motoya-l-maruberi)";
    auto text = TextRenderer::Create(target_->renderer(), *font);
    ASSERT_NE(text, nullptr);

    Canvas* canvas = MakeCanvas("Canvas");
    auto* label =
        MakeRect("GameOverText", canvas->gameObject(), {0, 0}, {300, 60})->AddComponent<Text>();
    label->text = "ならくへ\nおちた";
    label->fontSize = 22;
    label->color = {0, 0, 0, 1};
    label->alignment = TextAnchor::MiddleCenter;
    // The label is centred on the screen's middle, (180, 320), so 300 by 60 starts at 180 - 150 =
    // 30 and 320 - 30 = 290.
    const Rect rect{30, 290, 300, 60};

    Image frame = Draw(canvas, text.get());
    EXPECT_GT(InkIn(frame, rect), 150) << "both lines of glyphs are drawn";
    EXPECT_EQ(InkOutside(frame, rect), 0);
    // Centred: as much ink left of the middle as right of it, roughly.
    int left = InkIn(frame, {30, 290, 150, 60}), right = InkIn(frame, {180, 290, 150, 60});
    // The two halves may differ by a quarter of all the ink, as the glyphs are not symmetric. With
    // 400 pixels of ink, that allows a difference of 100.
    EXPECT_NEAR(left, right, (left + right) / 4);

    label->text.clear();
    EXPECT_EQ(InkIn(Draw(canvas, text.get()), {0, 0, 360, 640}), 0);
}

TEST_F(CanvasDrawTest, AnImageFillsItsRectAndAMaskCutsItsChildren) {
    Canvas* canvas = MakeCanvas("Canvas");
    UIImage* box = MakeImage("Box", canvas->gameObject(), {-80, 0}, {100, 100});
    box->color = {1, 0, 0, 1};
    GameObject* mask = MakeRect("Mask", canvas->gameObject(), {80, 0}, {60, 60});
    mask->AddComponent<RectMask2D>();
    // Uncut, this child would span 160 to 360 across and 220 to 420 up, far beyond the mask on
    // every side.
    MakeImage("Big", mask, {0, 0}, {200, 200})->color = {0, 0, 1, 1};

    Image frame = Draw(canvas);
    // The box spans 50..150 across and 270..370 up; the mask 230..290 and 290..350.
    EXPECT_EQ(AtScreen(frame, 100, 320), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(AtScreen(frame, 52, 272), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(AtScreen(frame, 47, 320), kPaper);
    EXPECT_EQ(AtScreen(frame, 100, 373), kPaper);
    EXPECT_EQ(AtScreen(frame, 260, 320), (Rgba8{0, 0, 255, 255}));
    // Beyond the box's anti-aliased rim, only the mask's square has ink.
    EXPECT_EQ(InkOutside(frame, {48, 268, 104, 104}) - InkIn(frame, {230, 290, 60, 60}), 0)
        << "nothing of the big child shows outside the mask";
}

// A clear fill (a fader at rest) is skipped, not blended over the whole
// screen; what else the image shows still draws.
TEST_F(CanvasDrawTest, AClearImageDrawsNothingButItsVisibleParts) {
    Canvas* canvas = MakeCanvas("Canvas");
    UIImage* fader = MakeImage("Fader", canvas->gameObject(), {0, 0}, {360, 640});
    fader->color = {0, 0, 0, 0};
    DrawList list;
    auto picture = [this](const Texture2D& t) { return uploads_.Get(target_->renderer(), t); };
    // The list is inspected before any flush, because a clear fill blended over paper would leave
    // the same pixels as one that was skipped.
    canvas->Draw(list, Affine::ScreenToPixels(640), nullptr, picture);
    EXPECT_TRUE(list.empty());

    fader->borderWidth = 4;
    fader->borderColor = {0, 0, 1, 1};
    Image frame = Draw(canvas);
    EXPECT_EQ(AtScreen(frame, 180, 320), kPaper);
    EXPECT_EQ(AtScreen(frame, 1, 320), (Rgba8{0, 0, 255, 255})) << "the border still shows";
}

TEST_F(CanvasDrawTest, ARawImageShowsATextureGivenAtRunTime) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* surface =
        MakeRect("RawImage", canvas->gameObject(), {0, 0}, {200, 100})->AddComponent<RawImage>();
    // Two pixels stretched over a rect from 80 to 280 across, so each fills 100 and they meet at
    // 180. The samples at 120 and 240 lie well inside the left and right halves.
    Image pixels(2, 1);
    pixels.Set(0, 0, {0, 200, 0, 255});
    pixels.Set(1, 0, {200, 0, 200, 255});
    auto picture = std::make_shared<Texture2D>(pixels);
    EXPECT_EQ(InkIn(Draw(canvas), {0, 0, 360, 640}), 0) << "no texture, nothing drawn";

    surface->SetTexture(picture);
    Image frame = Draw(canvas);
    EXPECT_EQ(AtScreen(frame, 120, 320), (Rgba8{0, 200, 0, 255}));
    EXPECT_EQ(AtScreen(frame, 240, 320), (Rgba8{200, 0, 200, 255}));

    // Starts at half the width and takes half of it, so the second pixel now fills the whole rect,
    // including the point that showed the first.
    surface->uvRect = {0.5f, 0, 0.5f, 1};  // the right half only
    frame = Draw(canvas);
    EXPECT_EQ(AtScreen(frame, 120, 320), (Rgba8{200, 0, 200, 255}));

    // A new frame of a video: the same texture shows its new pixels.
    pixels.Set(1, 0, {10, 20, 30, 255});
    // The texture object stays the same and has been uploaded before, so the upload cache has to
    // notice the new pixels instead of handing back the old picture.
    picture->SetPixels(pixels);
    EXPECT_EQ(AtScreen(Draw(canvas), 120, 320), (Rgba8{10, 20, 30, 255}));
}

TEST_F(CanvasDrawTest, TheRenderSystemDrawsEachCanvasInItsPlace) {
    RenderSystem* render = world_->AddSystem(RenderSystem::CreateHeadless(*world_));
    ASSERT_NE(render, nullptr);
    GameObject* eye = world_->CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0, 0, -10});
    auto* cam = eye->AddComponent<Camera>();
    cam->backgroundColor = {1, 1, 1, 1};

    // A background canvas with the camera, under a HUD overlay.
    Canvas* background = MakeCanvas("BackGroundCanvas");
    background->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    background->worldCamera = cam;
    // With no size of its own and anchors from 0 to 1, the sky stretches over the whole canvas, so
    // a point near the corner shows it too.
    MakeRect("Sky", background->gameObject(), {0, 0}, {0, 0}, {0, 0}, {1, 1})
        ->AddComponent<UIImage>()
        ->color = {0, 0, 1, 1};
    Canvas* hud = MakeCanvas("Hud");
    // Covers 160 to 200 across and 300 to 340 up, so the centre must be red if the overlay is
    // drawn last, while (20, 20) stays blue.
    MakeImage("Heart", hud->gameObject(), {0, 0}, {40, 40})->color = {1, 0, 0, 1};
    Frames(1);

    Image frame = render->ReadFrame();
    EXPECT_EQ(AtScreen(frame, 180, 320), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(AtScreen(frame, 20, 20), (Rgba8{0, 0, 255, 255}));

    // With the overlay switched off, the same centre point must show the sky that lay under the
    // heart.
    hud->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(AtScreen(render->ReadFrame(), 180, 320), (Rgba8{0, 0, 255, 255}));
    world_.reset();  // before the render system it draws with
}

}  // namespace
}  // namespace pomki::test
