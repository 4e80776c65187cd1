#include <gtest/gtest.h>

#include <algorithm>

#include "engine/graphics/render_fixture.h"
#include "platform/graphics/skinned_mesh_renderer.h"

namespace pomki::test {
namespace {

// The character drawn large (six units wide) and still, so expressions can be told apart.
class BodyRender : public RenderTest {
  protected:
    BodyRender() {
        MakeCamera("Main", kSky);
        body_ = Add<SkinnedMeshRenderer>("Body_Applied");
        body_->size = {6, 6};
        body_->breathe = false;
        body_->blink = false;
    }

    // The box (in the body's unit space: its width and height are 1) around every pixel that
    // differs between two frames.
    struct Changed {
        int pixels = 0;
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    };
    static Changed Diff(const Image& a, const Image& b) {
        Changed c;
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                if (a.At(x, y) == b.At(x, y)) continue;
                ++c.pixels;
                const float ux = (x + 0.5f - 180) / 32 / 6, uy = (320 - y - 0.5f) / 32 / 6;
                c.left = std::min(c.left, ux);
                c.right = std::max(c.right, ux);
                c.bottom = std::min(c.bottom, uy);
                c.top = std::max(c.top, uy);
            }
        }
        return c;
    }

    Image With(std::initializer_list<int> shapes) {
        for (int i = 0; i < 8; ++i) body_->SetBlendShapeWeight(i, 0);
        for (int i : shapes) body_->SetBlendShapeWeight(i, 100);
        return Frame();
    }

    SkinnedMeshRenderer* body_;
};

TEST_F(BodyRender, WeightsAreKeptByIndexWithinZeroToAHundred) {
    EXPECT_EQ(body_->blendShapeCount(), 8);
    body_->SetBlendShapeWeight(3, 40);
    body_->SetBlendShapeWeight(7, 250);
    body_->SetBlendShapeWeight(0, -5);
    body_->SetBlendShapeWeight(8, 100);   // no such shape
    body_->SetBlendShapeWeight(-1, 100);  // nor this
    EXPECT_FLOAT_EQ(body_->GetBlendShapeWeight(3), 40);
    EXPECT_FLOAT_EQ(body_->GetBlendShapeWeight(7), 100);
    EXPECT_FLOAT_EQ(body_->GetBlendShapeWeight(0), 0);
    EXPECT_FLOAT_EQ(body_->GetBlendShapeWeight(8), 0);
    EXPECT_FLOAT_EQ(body_->GetBlendShapeWeight(-1), 0);
}

// Where on the face each shape shows: eyes above the middle, the mouth below it.
struct ShapeCase {
    int shape;
    bool eyes;
    bool mouth;
};

class BodyShape : public BodyRender, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(BodyShape, AShapeAtFullWeightChangesItsPartOfTheFaceOnly) {
    const ShapeCase c = GetParam();
    const Image neutral = With({});
    const Image shaped = With({c.shape});
    const Changed d = Diff(neutral, shaped);
    ASSERT_GT(d.pixels, 40);
    // Nothing outside the face moves: not the body's edge, its feet or the sprout.
    EXPECT_GT(d.left, -0.4f);
    EXPECT_LT(d.right, 0.4f);
    EXPECT_GT(d.bottom, -0.3f);
    EXPECT_LT(d.top, 0.2f);
    // Eyes sit at 0.06, the mouth around -0.1.
    EXPECT_EQ(d.top > 0.0f, c.eyes);
    EXPECT_EQ(d.bottom < -0.09f, c.mouth);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BodyShape,
                         ::testing::Values(ShapeCase{0, false, true}, ShapeCase{1, false, true},
                                           ShapeCase{2, true, true}, ShapeCase{3, false, true},
                                           ShapeCase{4, false, true}, ShapeCase{5, false, true},
                                           ShapeCase{6, false, true}, ShapeCase{7, true, false}));

TEST_F(BodyRender, HalfAWeightDrawsHalfwayBetweenTheFaces) {
    const Image neutral = With({});
    const Image full = With({3});
    body_->SetBlendShapeWeight(3, 50);
    const Image half = Frame();
    const int toHalf = Diff(neutral, half).pixels;
    EXPECT_GT(toHalf, 0);
    EXPECT_LT(toHalf, Diff(neutral, full).pixels);
    EXPECT_GT(Diff(half, full).pixels, 0);
}

TEST_F(BodyRender, TheDeadFaceShowsCrossedEyesAndAWailingMouthTogether) {
    const Image dead = With({0, 7, 3});
    // Its eyes are the crossed ones, whatever the mouth does.
    const Changed fromCross = Diff(With({7}), dead);
    EXPECT_LT(fromCross.top, 0.0f);
    // Its mouth is neither the cat mouth nor the wail alone, and the eyes differ from both.
    EXPECT_GT(Diff(With({0}), dead).top, 0.0f);
    EXPECT_GT(Diff(With({3}), dead).top, 0.0f);
    EXPECT_GT(Diff(With({0, 3}), With({0, 3, 7})).pixels, 40);
}

TEST_F(BodyRender, TheBodyFollowsItsRootBoneAndDrawsItsLimbs) {
    GameObject* root = Object("PomkiAmt", {-4, 2, 0});
    body_->size = {2, 2};
    body_->rootBone = root;
    body_->faceColor = body_->bodyColor;  // a face-less blob: only the body's colours
    const Image moved = Frame();
    EXPECT_EQ(AtWorld(moved, 0, 0), kSky8);
    EXPECT_NE(AtWorld(moved, -4, 2), kSky8);

    GameObject* arm = Object("armR", {4, -4, 0});
    body_->limbs = {Ref<GameObject>(arm)};
    body_->limbLength = 1;
    Image frame = Frame();
    EXPECT_NE(AtWorld(frame, 4, -3.5f), kSky8);
    EXPECT_EQ(AtWorld(frame, 4, -2.5f), kSky8);
    arm->transform().SetLocalScale({1, 2, 1});  // stretched along its length
    frame = Frame();
    EXPECT_NE(AtWorld(frame, 4, -2.5f), kSky8);
}

TEST_F(BodyRender, ABodyWhoseRootBoneIsDestroyedIsDrawnNowhere) {
    GameObject* root = Object("PomkiAmt", {-4, 2, 0});
    body_->size = {2, 2};
    body_->rootBone = root;
    GameObject::Destroy(root);
    Frame();  // the bone goes at the end of this frame
    const Image after = Frame();
    EXPECT_EQ(AtWorld(after, -4, 2), kSky8);
    EXPECT_EQ(AtWorld(after, 0, 0), kSky8);  // nor at the renderer's own place
}

TEST_F(BodyRender, ItBlinksNowAndThen) {
    body_->blink = true;
    const Image open = Frame();
    Frames(200);  // 3.38 s in: half way through the first blink
    const Image shut = Frame();
    const Changed d = Diff(open, shut);
    EXPECT_GT(d.pixels, 40);
    EXPECT_GT(d.bottom, -0.05f);  // only the eyes: the mouth starts below -0.08
}

}  // namespace
}  // namespace pomki::test
