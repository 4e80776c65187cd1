/*
 * Checks that a ButtonPressedSMB next to an Animator sounds its named clip when the animator
 * enters Pressed, and that the same state change is silent once that component is destroyed. The
 * fixture puts the SoundManager into the world and parses a two-state controller that both tests
 * hand to their own button. Each test runs frames first, so the animator rests in Normal, then
 * plays Pressed and reads the sounding effects.
 */
#include <gtest/gtest.h>

#include "game/stage/stage_fixture.h"
#include "options/button_pressed_smb.h"
#include "platform/animation/animator.h"
#include "platform/content/content.h"
#include "sound/sound_manager.h"

namespace pomki::test {
namespace {

class ButtonSoundTest : public StageTest {
  protected:
    void SetUp() override {
        GameObject::Instantiate(*world_->content()->LoadTemplate("SoundManager"));
        LoadContext ctx("inline.yaml", world_->content());
        controller_ = AnimatorController::Parse(YAML::Load(R"(
            states:
              - {name: Normal, clip: {length: 1}}
              - {name: Pressed, clip: {length: 0.2}}
        )"),
                                                ctx, "Button");
    }
    // Effects sounding now, by clip name.
    std::vector<std::string> Sounding() {
        // A source counts only if it exists, is playing and holds a clip, so idle slots add no
        // name.
        std::vector<std::string> names;
        for (const auto& s : SoundManager::Instance()->sfxSources) {
            if (s && s->isPlaying() && s->clip()) names.push_back(s->clip()->name());
        }
        return names;
    }

    AnimatorControllerPtr controller_;
};

TEST_F(ButtonSoundTest, EnteringThePressedStatePlaysTheEffect) {
    GameObject* button = world_->CreateObject("Button");
    auto* animator = button->AddComponent<Animator>();
    animator->controller = controller_;
    auto* smb = button->AddComponent<ButtonPressedSMB>();
    smb->clipName = "button_click";
    Frames(2);
    EXPECT_TRUE(Sounding().empty()) << "the first state is not the pressed one";
    // No frame runs before the check, so the effect has to start within Play itself.
    animator->Play("Pressed");
    EXPECT_EQ(Sounding(), std::vector<std::string>{"button_click"});
}

TEST_F(ButtonSoundTest, WithoutTheComponentTheAnimatorPlaysSilently) {
    GameObject* button = world_->CreateObject("Button");
    auto* animator = button->AddComponent<Animator>();
    animator->controller = controller_;
    auto* smb = button->AddComponent<ButtonPressedSMB>();
    smb->clipName = "button_click";
    Frames(1);
    // Destroyed after a live frame, so a hook left on the animator would still be heard.
    world_->DestroyImmediate(smb);
    animator->Play("Pressed");
    EXPECT_TRUE(Sounding().empty());
}

}  // namespace
}  // namespace pomki::test
