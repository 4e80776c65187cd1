#pragma once

#include <array>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/tracked.h"
#include "platform/graphics/outline_morph.h"
#include "platform/graphics/renderer.h"

namespace pomki {

// The character's body: a soft round creature drawn from shapes, breathing and blinking, whose
// face takes the expressions of its blend shapes by weight (0 to 100), in the character's
// order:
//   0 ω (cat mouth)     1 ひし形 (diamond mouth)   2 やったー (cheering: happy eyes, open smile)
//   3 ワー (wailing)      4 口 (square mouth)        5 三角 (triangle mouth)
//   6 Pakkuman (chomp)  7 batu (× eyes)
// Mouth and eye outlines morph towards each weighted shape; the dead face is 0, 7 and 3 at 100.
// With a root bone the body follows that bone; each limb bone draws an arm or leg along its
// up axis, stretching with the bone's y scale.
class SkinnedMeshRenderer : public Renderer {
    POMKI_COMPONENT(SkinnedMeshRenderer, Renderer)
  public:
    static constexpr int kBlendShapeCount = 8;

    std::vector<float> blendShapeWeights = std::vector<float>(kBlendShapeCount, 0.0f);
    Vector2 size{1.2f, 1.08f};  // the body's width and height, local units
    Color bodyColor{1.0f, 0.72f, 0.79f, 1};
    Color cheekColor{1.0f, 0.45f, 0.58f, 0.55f};
    Color faceColor{0.29f, 0.15f, 0.19f, 1};
    bool breathe = true;
    bool blink = true;
    Ref<GameObject> rootBone;
    std::vector<Ref<GameObject>> limbs;
    float limbLength = 0.35f;  // along each limb bone's up axis, before its scale
    float limbWidth = 0.16f;

    int blendShapeCount() const { return kBlendShapeCount; }
    // 0 for an index the body does not have.
    float GetBlendShapeWeight(int index) const;
    // Clamped to 0..100; an index the body does not have is ignored.
    void SetBlendShapeWeight(int index, float weight);

    void Draw(RenderContext& ctx) override;
    static void Describe(ClassBuilder<SkinnedMeshRenderer>& c);

  private:
    float Weight(int index) const { return GetBlendShapeWeight(index) / 100.0f; }
    void DrawLimbs(RenderContext& ctx, DrawKey key, Color shade);
    void DrawEye(RenderContext& ctx, const Affine& toPixels, DrawKey key, bool right,
                 float blinkWeight);
    void DrawMouth(RenderContext& ctx, const Affine& toPixels, DrawKey key);

    Outline scratch_;
};

}  // namespace pomki
