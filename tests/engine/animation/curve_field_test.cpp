/*
 * Checks the codec that carries animation curves between YAML and components. Reading accepts
 * several key forms and an optional map with wrap modes, and dumping gives a compact list or that
 * map. The refusal table compares file, line, column and reason, because an author has to find one
 * bad number in a long list. The last test loads whole scenes to show that a component's curve
 * field goes through the same checks.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/animation/animation_fixture.h"
#include "platform/animation/curve_field.h"
#include "platform/content/load_error.h"
#include "platform/core/registry.h"

namespace pomki::test {
namespace {

// Reads into a fresh curve, so whatever the text leaves out shows the default.
AnimationCurve Read(const std::string& yaml) {
    LoadContext ctx("curve.yaml", nullptr);
    AnimationCurve c;
    FieldCodec<AnimationCurve>::Read(YAML::Load(yaml), c, ctx);
    return c;
}

TEST(CurveFieldTest, ReadsEachKeyForm) {
    // Two numbers are time and value with flat tangents, and four add the in and out tangents. The
    // map form may name just one tangent, and the other stays 0.
    AnimationCurve c = Read(
        "- [0, 1]\n"
        "- [0.5, 2, 3, 4]\n"
        "- {time: 1, value: 0, in: -1}\n"
        "- {time: 2, value: 5, out: .inf}\n");
    ASSERT_EQ(c.length(), 4);
    EXPECT_EQ(c.keys()[0], (Keyframe{0, 1, 0, 0}));
    EXPECT_EQ(c.keys()[1], (Keyframe{0.5f, 2, 3, 4}));
    EXPECT_EQ(c.keys()[2], (Keyframe{1, 0, -1, 0}));
    EXPECT_EQ(c.keys()[3].outTangent, std::numeric_limits<float>::infinity());
    EXPECT_EQ(c.preWrapMode, WrapMode::Clamp);

    AnimationCurve looped = Read("{keys: [[0, 0, 1, 1], [1, 1, 1, 1]], postWrapMode: Loop}");
    EXPECT_EQ(looped.postWrapMode, WrapMode::Loop);
    // Time 1.5 wraps round to 0.5, and the tangents of 1 make the curve a straight line, so the
    // value is 0.5 too.
    EXPECT_NEAR(looped.Evaluate(1.5f), 0.5f, 1e-6f);
    // A YAML null is accepted and gives a curve without keys.
    EXPECT_EQ(Read("~").length(), 0);
}

TEST(CurveFieldTest, RefusesBadKeysAtTheirPosition) {
    struct Bad {
        const char* yaml;
        int line;
        int column;
        const char* reason;
    };
    // Lines and columns count from 1 and point at the narrowest faulty part. In "- [0.5, zero]"
    // that is the word itself at column 9, while a key with a wrong count of numbers is reported
    // at its bracket, column 3. Equal times are refused just like falling ones.
    const std::vector<Bad> cases = {
        {"- [0, 0]\n- [1]\n", 2, 3, "expected a key"},
        {"- [0, 0]\n- [1, 2, 3]\n", 2, 3, "expected a key"},
        {"- [0, 0]\n- [0.5, zero]\n", 2, 9, "a number"},
        {"- [1, 0]\n- [0.5, 1]\n", 2, 3, "increasing time"},
        {"- [0, 0]\n- [0, 1]\n", 2, 3, "increasing time"},
        {"- [.nan, 0]\n", 1, 4, "finite"},
        {"- [0, 0]\n- {time: 1, value: 1, slope: 2}\n", 2, 23, "unknown key field \"slope\""},
        {"- [0, 0]\n- {value: 1}\n", 2, 3, "needs time and value"},
        {"- 3\n", 1, 3, "expected a key"},
        {"keys: [[0, 0]]\npostWrapMode: Bounce\n", 2, 15, "Clamp, Loop or PingPong"},
        {"keys: [[0, 0]]\nwrap: Loop\n", 2, 1, "unknown curve key"},
        {"3\n", 1, 1, "a list of keys"},
    };
    for (const Bad& b : cases) {
        try {
            Read(b.yaml);
            ADD_FAILURE() << "accepted: " << b.yaml;
        } catch (const LoadError& e) {
            EXPECT_EQ(e.file(), "curve.yaml");
            EXPECT_EQ(e.line(), b.line) << b.yaml << e.what();
            EXPECT_EQ(e.column(), b.column) << b.yaml << e.what();
            EXPECT_NE(e.reason().find(b.reason), std::string::npos) << b.yaml << e.what();
        }
    }
}

TEST(CurveFieldTest, DumpsKeysAsTheyReadBack) {
    AnimationCurve c({{0, 1, 0, 2}, {0.5f, 3, -1, -1}});
    // Default wrap modes are left out, which allows the short list form. Changing one of them
    // below switches to the map, which then names both modes.
    EXPECT_EQ(FieldCodec<AnimationCurve>::Dump(c).ToString(), "[[0,1,0,2],[0.5,3,-1,-1]]");
    c.postWrapMode = WrapMode::PingPong;
    EXPECT_EQ(FieldCodec<AnimationCurve>::Dump(c).ToString(),
              "{\"keys\":[[0,1,0,2],[0.5,3,-1,-1]],\"preWrapMode\":\"Clamp\","
              "\"postWrapMode\":\"PingPong\"}");
}

// A component's curve field is authored in a scene like any other field.
TEST_F(AnimationTest, CurveFieldLoadsFromAScene) {
    ASSERT_TRUE(world_->LoadSceneNow("Curves"));
    auto* probe = GameObject::Find("Holder")->GetComponent<AnimProbe>();
    ASSERT_NE(probe, nullptr);
    // Halfway the curve gives 0.75 and not 0.5, so a straight line from 0 to 1 would fail here.
    EXPECT_NEAR(probe->response.Evaluate(0.5f), 0.75f, 1e-6f);
    EXPECT_FLOAT_EQ(probe->response.Evaluate(4), 1);

    std::string error;
    // Loading reports the bad curve through its result and the error text, with the file and line
    // in front.
    EXPECT_FALSE(world_->LoadSceneNow("BadCurve", &error));
    EXPECT_NE(error.find("BadCurve.yaml:7:"), std::string::npos) << error;
    EXPECT_NE(error.find("increasing time"), std::string::npos) << error;
}

}  // namespace
}  // namespace pomki::test
