/*
 * Loads a body into a cannon, starts it and checks the launch: its delay, direction, speed and
 * sound, and that it happens once. GameStart begins a wait of 0.1 s, after which the body is
 * detached from the barrel and given a velocity along the cannon's up axis, scaled by force. The
 * power slider writes that force through a separate component, so a frame must pass between moving
 * the slider and starting.
 */
#include <gmock/gmock.h>

#include "game/gimmicks/gimmick_fixture.h"
#include "gimmicks/mechanics/cannon.h"
#include "gimmicks/mechanics/cannon_slider.h"
#include "platform/engine_audio/audio_source.h"
#include "platform/ui/slider.h"
#include "sound/sound_manager.h"

namespace pomki::test {
namespace {

class CannonTest : public GimmickTest {
  protected:
    // The cannon template aimed 30 degrees left of up, loaded with the one-body Pomki.
    void SetUp() override {
        GimmickTest::SetUp();
        cannon_ = PlaceAt("Cannon", {1, -2}, 30)->GetComponent<Cannon>();
        GameObject* pomki = Place("Pomki");
        // The body becomes the cannon's child, so its local offset of 0.9 lies along the barrel
        // whatever the aim.
        pomki->SetParent(cannon_->gameObject(), false);
        pomki->transform().SetLocalPosition({0, 0.9f, 0});
        body_ = pomki->GetComponent<Rigidbody2D>();
        body_->SetGravityScale(0);  // waits in the barrel as a stage's GameStart holds it
        cannon_->pomkiRigidBody = body_;
        Frames(1);
    }
    Cannon* cannon_ = nullptr;
    Rigidbody2D* body_ = nullptr;
};

TEST_F(CannonTest, WaitsATenthOfASecondThenLaunchesFromWhereItSits) {
    cannon_->GameStart();
    Frames(5);  // 0.083 s
    EXPECT_EQ(body_->gameObject()->parent(), cannon_->gameObject()) << "still loaded";
    const Vector3 before = body_->transform().position();
    // Seven frames in all make 0.117 s, the first check having been at 0.083 s, so the two bracket
    // the delay.
    Frames(2);  // past 0.1 s
    EXPECT_EQ(body_->gameObject()->parent(), nullptr);
    const Vector2 up = cannon_->transform().up();
    const float force = cannon_->force;
    ASSERT_GT(force, 0);
    EXPECT_NEAR(body_->velocity().x, up.x * force, 0.05f);
    EXPECT_NEAR(body_->velocity().y, up.y * force, 0.05f);
    EXPECT_LT(up.x, -0.4f) << "aimed left";
    // Detached in place: it has moved only by what the launch carried it since.
    EXPECT_LT(Vector2::Distance(body_->transform().position().xy(), before.xy()),
              force / 60 + 0.01f);
}

TEST_F(CannonTest, TheShotSoundsThroughTheSoundService) {
    // True while some sound-effect source is playing the shot clip; empty references and sources
    // without a clip are skipped.
    auto shotSounding = [] {
        for (const Ref<engine::AudioSource>& source : SoundManager::Instance()->sfxSources) {
            const engine::AudioSource* s = source.get();
            if (s && s->isPlaying() && s->clip() && s->clip()->name() == "cannon_shot") return true;
        }
        return false;
    };
    ASSERT_TRUE(cannon_->shotAudio);
    cannon_->GameStart();
    Frames(5);
    EXPECT_FALSE(shotSounding()) << "not before the shot";
    Frames(2);
    EXPECT_TRUE(shotSounding());
}

TEST_F(CannonTest, ASecondStartDoesNotFireAgain) {
    cannon_->GameStart();
    Frames(8);
    // Gravity is off for this body, so once stopped it can gain speed only from another launch.
    // The 20 frames that follow are over three times the firing delay.
    body_->SetVelocity({0, 0});
    cannon_->GameStart();
    Frames(20);
    EXPECT_NEAR(body_->velocity().magnitude(), 0, 1e-3f);
}

TEST_F(CannonTest, TheGaugeSetsTheLaunchSpeed) {
    Slider* slider = In<Slider>(cannon_->gameObject(), "PowerGauge/Canvas/Slider");
    ASSERT_NE(slider, nullptr);
    auto* tuner = cannon_->GetComponent<cannon_slider>();
    ASSERT_NE(tuner, nullptr);
    EXPECT_EQ(tuner->Cannon_script.get(), cannon_);
    slider->SetValue(15);
    // The slider's value reaches the cannon's force during this frame; the launch then uses it.
    Frames(1);
    EXPECT_FLOAT_EQ(cannon_->force, 15);
    cannon_->GameStart();
    Frames(8);
    EXPECT_NEAR(body_->velocity().magnitude(), 15, 0.05f);
}

}  // namespace
}  // namespace pomki::test
