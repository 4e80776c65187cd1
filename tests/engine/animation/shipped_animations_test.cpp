#include <gtest/gtest.h>

#include "platform/animation/animator_controller.h"
#include "platform/animation/state_hash.h"
#include "platform/content/content.h"

namespace pomki::test {
namespace {

// The game's own fader and character animations read, and have what their users rely on.
TEST(ShippedAnimationsTest, FaderAndCharacterControllersLoad) {
    Content content(POMKI_CONTENT_DIR);
    auto fader = content.Resource<AnimatorController>("animations/controllers/Fader");
    for (const char* name : {"FadeIn", "GameOver"}) {
        int state = fader->FindState(StringToHash(name));
        ASSERT_GE(state, 0) << name;
        const AnimatorState& s = fader->states[state];
        EXPECT_FLOAT_EQ(s.clip->length, 1) << name;
        ASSERT_GE(s.speedParameter, 0) << name;
        EXPECT_EQ(fader->parameters[s.speedParameter].name, "Speed");
    }
    const AnimationCurve& fade = fader->states[0].clip->curves.at(0).curve;
    EXPECT_FLOAT_EQ(fade.Evaluate(0), 1);  // opaque at the start of a fade-in
    EXPECT_FLOAT_EQ(fade.Evaluate(1), 0);

    auto pomki = content.Resource<AnimatorController>("animations/controllers/Pomki");
    int idle = pomki->FindState(StringToHash("Idle"));
    ASSERT_GE(idle, 0);
    EXPECT_TRUE(pomki->states[idle].clip->loop);
    EXPECT_GE(pomki->FindParameter(StringToHash("Aseri")), 0);
}

}  // namespace
}  // namespace pomki::test
