#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_curve.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/state_machine_behaviour.h"
#include "platform/content/content.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "support/world_fixture.h"

namespace pomki::test {

// What the animation tests drive: float, colour, vector and list fields, a
// property whose setter counts its calls, and operations that clip events call.
class AnimProbe : public Component {
    POMKI_COMPONENT(AnimProbe, Component)
  public:
    float glow = 0;
    Color tint{1, 1, 1, 1};
    Vector2 offset{0, 0};
    std::vector<float> weights{0, 0, 0};
    int hits = 0;
    AnimationCurve response;
    std::vector<std::string> calls;  // every operation called, in order

    float level() const { return level_; }
    void SetLevel(float v) {
        level_ = v;
        ++levelWrites;
    }
    int levelWrites = 0;

    void Ping() { calls.push_back("Ping"); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    void Vanish();

    static void Describe(ClassBuilder<AnimProbe>& c);

  private:
    float level_ = 0;
};

// Notes every state an animator enters and leaves ("enter Idle", "exit Idle").
class StateJournal : public StateMachineBehaviour {
  public:
    std::vector<std::string> lines;
    std::vector<std::string> names;  // state names it can tell apart
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override {
        lines.push_back("enter " + NameOf(s));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override {
        lines.push_back("exit " + NameOf(s));
    }
    std::string NameOf(const AnimatorStateInfo& s) const {
        for (const std::string& n : names) {
            if (s.IsName(n)) return n;
        }
        return "?";
    }
};

// A world over tests/data/animation.
class AnimationTest : public WorldTest {
  protected:
    AnimationTest() : WorldTest(std::filesystem::path(POMKI_TEST_DATA_DIR) / "animation") {}

    AnimatorControllerPtr Controller(const std::string& name) {
        return world_->content()->Resource<AnimatorController>("animations/controllers/" + name);
    }
    // An object with a probe and an animator running `controller`.
    Animator* Animated(const std::string& controller, GameObject* object = nullptr) {
        if (!object) object = world_->CreateObject("Root");
        if (!object->GetComponent<AnimProbe>()) object->AddComponent<AnimProbe>();
        auto* a = object->AddComponent<Animator>();
        a->controller = Controller(controller);
        return a;
    }
    static AnimProbe& Probe(Animator* a) { return *a->GetComponent<AnimProbe>(); }
    static float Time(Animator* a) { return a->GetCurrentAnimatorStateInfo(0).normalizedTime; }
};

}  // namespace pomki::test
