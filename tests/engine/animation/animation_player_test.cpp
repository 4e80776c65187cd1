/*
 * Runs the Blink clip through the Animation component, once starting by itself and once waiting
 * for Play(). The fixture builds the object tree and leaves pointers to the light and the probe,
 * and the tests step frames at 60 per second and read the effects from those two objects.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_fixture.h"
#include "platform/animation/animation_player.h"

namespace pomki::test {
namespace {

class AnimationPlayerTest : public AnimationTest {
  protected:
    // A probe with a "Light" child (off) and a player of `Blink`.
    Animation* Player(bool automatic) {
        GameObject* root = world_->CreateObject("Root");
        light_ = world_->CreateObject("Light", root);
        light_->SetActive(false);
        probe_ = root->AddComponent<AnimProbe>();
        auto* player = root->AddComponent<Animation>();
        player->playAutomatically = automatic;
        player->clip = world_->content()->Resource<AnimationClip>("animations/Blink");
        // Enabling is what starts a clip that plays by itself.
        player->SetEnabled(false);
        player->SetEnabled(true);
        return player;
    }
    // Both are null until Player() has run, so a test calls it before reading them.
    GameObject* light_ = nullptr;
    AnimProbe* probe_ = nullptr;
};

TEST_F(AnimationPlayerTest, DefaultClipPlaysOnceAndStops) {
    Animation* player = Player(true);
    EXPECT_TRUE(player->isPlaying());
    Frames(29);
    EXPECT_FALSE(light_->activeSelf());
    // The weight climbs from 0 to 100 in one second, so 29 frames give 29 / 60 * 100, about 48.3.
    EXPECT_NEAR(probe_->weights[1], 29 / 60.0f * 100, 1e-3f);
    Frames(1);
    EXPECT_TRUE(light_->activeSelf());  // switched on at half a second
    Frames(30);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(probe_->calls, std::vector<std::string>{"Count 7"});
    EXPECT_FLOAT_EQ(probe_->weights[1], 100);
    Frames(30);
    EXPECT_EQ(probe_->calls.size(), 1u);

    player->Play();  // from the start again
    // No frame runs between Play() and these checks, so Play() itself has to show the clip's first
    // moment.
    EXPECT_FALSE(light_->activeSelf());
    EXPECT_FLOAT_EQ(probe_->weights[1], 0);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(AnimationPlayerTest, WaitsForPlayWithoutPlayAutomatically) {
    Animation* player = Player(false);
    Frames(40);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(light_->activeSelf());
    player->Play();
    Frames(40);
    EXPECT_TRUE(light_->activeSelf());
    player->Stop();
    // Copied after Stop() and compared exactly, since a stopped player must not write even a
    // slightly different value.
    float weight = probe_->weights[1];
    Frames(10);
    EXPECT_EQ(probe_->weights[1], weight);
}

}  // namespace
}  // namespace pomki::test
