/*
 * Ties an animator state to a sound effect. Awake hands the Animator a forwarder for stateName,
 * and when that state is entered the forwarder calls OnStateEnter, which plays clipName.
 */
#include "options/button_pressed_smb.h"

#include "platform/core/registry.h"

#include <memory>

#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "sound/sound_manager.h"

namespace pomki {

POMKI_REGISTER(ButtonPressedSMB);

namespace {

// What the animator calls; it reaches the component only while it lives.
class EnterForwarder : public StateMachineBehaviour {
  public:
    explicit EnterForwarder(ButtonPressedSMB* target) : target_(target) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& state, int) override {
        if (ButtonPressedSMB* t = target_.get()) t->OnStateEnter(state);
    }

  private:
    // The forwarder is held by shared_ptr, apart from the component, so it keeps a Ref that can be
    // tested instead of a raw pointer that could dangle.
    Ref<ButtonPressedSMB> target_;
};

}  // namespace

void ButtonPressedSMB::Describe(ClassBuilder<ButtonPressedSMB>& c) {
    c.Field("clipName", &ButtonPressedSMB::clipName)
        .Field("stateName", &ButtonPressedSMB::stateName);
}

void ButtonPressedSMB::Awake() {
    Animator* animator = GetComponent<Animator>();
    if (!animator) {
        Log::Warning("ButtonPressedSMB on \"" + gameObject()->path() + "\": no Animator beside it");
        return;
    }
    animator->AddBehaviour(stateName, std::make_shared<EnterForwarder>(this), this);
}

void ButtonPressedSMB::OnStateEnter(const AnimatorStateInfo&) {
    // clipName is read at each entry, so a later change takes effect; without a SoundManager
    // nothing plays.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(clipName);
}

}  // namespace pomki
