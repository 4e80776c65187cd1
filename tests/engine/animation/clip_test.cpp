/*
 * Covers animation clips from YAML text to the values they write. Scene tests load a world, step
 * it at 60 frames per second and read transforms and probe fields, which shows that curves find
 * their targets by path and that a missing target does not stop the others. Parser tests need no
 * world: they turn inline YAML into a clip and check defaults, or expect a LoadError with the
 * right line and reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_fixture.h"
#include "platform/animation/animation_clip.h"
#include "platform/content/load_error.h"
#include "platform/log/log.h"

namespace pomki::test {
namespace {

TEST_F(AnimationTest, ClipDrivesAChildsPositionAndFloatFields) {
    ASSERT_TRUE(world_->LoadSceneNow("Slide"));
    GameObject* arm = GameObject::Find("Root/Arm");
    GameObject* hand = GameObject::Find("Root/Arm/Hand");
    AnimProbe& probe = *GameObject::Find("Root")->GetComponent<AnimProbe>();

    // At 60 frames per second this is 0.25 s of a one-second clip, so each value has gone a
    // quarter of its way: x 0.5 of 2, glow 2.5 of 10, and alpha from 1 down to 0.75.
    Frames(15);  // a quarter of the clip
    EXPECT_NEAR(arm->transform().localPosition().x, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(arm->transform().localPosition().y, 3);  // only x is animated
    EXPECT_NEAR(hand->transform().localEulerAngles().z, 22.5f, 1e-4f);
    EXPECT_NEAR(probe.tint.a, 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(probe.tint.r, 1);
    EXPECT_NEAR(probe.glow, 2.5f, 1e-4f);

    // With the 15 frames before, this makes 60, exactly the clip's length.
    Frames(45);
    EXPECT_NEAR(arm->transform().localPosition().x, 2, 1e-5f);
    EXPECT_NEAR(probe.tint.a, 0, 1e-5f);
    Frames(30);  // held at the end
    EXPECT_FLOAT_EQ(arm->transform().localPosition().x, 2);
    EXPECT_FLOAT_EQ(probe.tint.a, 0);
    EXPECT_FLOAT_EQ(probe.glow, 10);
}

TEST_F(AnimationTest, InlineControllerWritesThroughAPropertysSetterOnlyWhenTheValueChanges) {
    ASSERT_TRUE(world_->LoadSceneNow("Inline"));
    AnimProbe& probe = *GameObject::Find("Root")->GetComponent<AnimProbe>();
    // 15 frames are 0.25 s, doubled to 0.5 s of clip time, which puts the level at 2 on its way to
    // 4.
    Frames(15);  // animator speed 2: half the clip
    EXPECT_NEAR(probe.level(), 2, 1e-4f);
    Frames(20);
    EXPECT_FLOAT_EQ(probe.level(), 4);
    // The level reached its end value during the previous 20 frames, so from here a repeated write
    // of the same value would show up as a higher count.
    int writes = probe.levelWrites;
    Frames(10);  // held at the end: nothing new to write
    EXPECT_EQ(probe.levelWrites, writes);
}

TEST_F(AnimationTest, MissingTargetIsLoggedAndTheRestStillPlays) {
    LogCapture log;
    GameObject* root = world_->CreateObject("Root");  // has no "Arm" child
    Animator* a = Animated("Slider", root);
    Frames(30);
    // The log is captured from before the animator exists, so the message is caught whenever the
    // binding happens.
    EXPECT_TRUE(log.Contains("no object \"Arm\"")) << "missing target not reported";
    EXPECT_NEAR(Probe(a).tint.a, 0.5f, 1e-5f);
}

// The context carries no content, so these clips have to be complete in their own text. A refusal
// leaves here as a LoadError.
AnimationClipPtr ParseClip(const std::string& yaml) {
    LoadContext ctx("clip.yaml", nullptr);
    return AnimationClip::Parse(YAML::Load(yaml), ctx, "Test");
}

TEST(AnimationClipTest, LengthDefaultsToTheLastKeyOrEvent) {
    auto clip = ParseClip(
        "curves: [{property: scale.x, keys: [[0, 1], [0.75, 2]]}]\n"
        "events: [{time: 1.5, type: AnimProbe, method: Ping}]\n");
    // The last key is at 0.75 and the event at 1.5, and the later of the two sets the length.
    EXPECT_FLOAT_EQ(clip->length, 1.5f);
    EXPECT_FALSE(clip->loop);
    ASSERT_EQ(clip->curves.size(), 1u);
    EXPECT_EQ(clip->curves[0].channel, ClipChannel::Scale);
    EXPECT_EQ(clip->curves[0].axis, 0);
    // Flags are steps: off until their key, whatever the tangents.
    auto flag =
        ParseClip("curves: [{path: Lamp, property: active, keys: [[0, 0, 5, 5], [1, 1, 5, 5]]}]");
    // Tangents of 5 would bend an ordinary curve well away from 0 by time 0.9. A flag must still
    // read exactly 0 there and 1 from its key on.
    EXPECT_FLOAT_EQ(flag->curves[0].curve.Evaluate(0.9f), 0);
    EXPECT_FLOAT_EQ(flag->curves[0].curve.Evaluate(1), 1);
}

TEST(AnimationClipTest, RefusesWhatCannotBeAnimatedAtItsPosition) {
    struct Bad {
        const char* yaml;
        int line;
        const char* reason;
    };
    const std::vector<Bad> cases = {
        {"curves:\n  - {property: position.w, keys: [[0, 0]]}\n", 2, "unknown object property"},
        {"curves:\n  - {property: colour, keys: [[0, 0]]}\n", 2, "unknown object property"},
        {"curves:\n  - {type: Nothing, property: glow, keys: [[0, 0]]}\n", 2,
         "unknown component type \"Nothing\""},
        {"curves:\n  - {type: AnimProbe, property: shine, keys: [[0, 0]]}\n", 2,
         "no field \"shine\""},
        {"curves:\n  - {type: AnimProbe, property: hits, keys: [[0, 0]]}\n", 2, "holds no floats"},
        {"curves:\n  - {type: AnimProbe, property: tint.q, keys: [[0, 0]]}\n", 2, "no part \"q\""},
        {"curves:\n  - {type: AnimProbe, property: tint, keys: [[0, 0]]}\n", 2, "needs a part"},
        {"curves:\n  - {type: AnimProbe, property: weights.x, keys: [[0, 0]]}\n", 2, "no part"},
        {"curves:\n  - {type: AnimProbe, property: glow, keys: []}\n", 2, "at least one key"},
        {"curves:\n  - {property: scale.x, key: [[0, 0]]}\n", 2, "unknown key \"key\""},
        {"events:\n  - {time: 0, type: AnimProbe, method: Jump}\n", 2, "no operation \"Jump\""},
        {"events:\n  - {time: 0, type: AnimProbe, method: Count}\n", 2, "needs an argument"},
        {"events:\n  - {time: 0, type: AnimProbe, method: Count, arg: many}\n", 2, "an integer"},
        {"events:\n  - {time: 0, type: AnimProbe, method: Ping, arg: 1}\n", 2, "takes no argument"},
        {"events:\n  - {time: -1, type: AnimProbe, method: Ping}\n", 2, "0 or more"},
        {"length: 1\nevents:\n  - {time: 2, type: AnimProbe, method: Ping}\n", 3, "after the end"},
        {"lenght: 1\n", 1, "unknown key \"lenght\""},
    };
    for (const Bad& b : cases) {
        try {
            ParseClip(b.yaml);
            // This failure does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << b.yaml;
        } catch (const LoadError& e) {
            EXPECT_EQ(e.line(), b.line) << b.yaml << e.what();
            EXPECT_NE(e.reason().find(b.reason), std::string::npos) << b.yaml << e.what();
        }
    }
}

TEST_F(AnimationTest, SceneNamingAMissingClipIsRefusedAtTheName) {
    std::string error;
    EXPECT_FALSE(world_->LoadSceneNow("MissingClip", &error));
    EXPECT_NE(error.find("MissingClip.yaml:6:"), std::string::npos) << error;
    EXPECT_NE(error.find("no clip \"Nowhere\""), std::string::npos) << error;
}

}  // namespace
}  // namespace pomki::test
