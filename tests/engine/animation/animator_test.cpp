#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_fixture.h"
#include "platform/core/time.h"
#include "platform/log/log.h"

namespace pomki::test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(AnimationTest, PlayJumpsToTheNormalizedTimeAndShowsItAtOnce) {
    Animator* a = Animated("Fader");
    Frames(1);
    a->Play("FadeIn", 0, 1);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("FadeIn"));
    EXPECT_TRUE(info.IsName("Base Layer.FadeIn"));
    EXPECT_FALSE(info.IsName("Still"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("FadeIn"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 1);
    EXPECT_FLOAT_EQ(info.length, 1);
    EXPECT_FLOAT_EQ(Probe(a).tint.a, 0);

    a->Play(Animator::StringToHash("FadeIn"), 0, 0);
    EXPECT_FLOAT_EQ(Time(a), 0);
    EXPECT_FLOAT_EQ(Probe(a).tint.a, 1);

    a->Play("FadeIn", 0, 0.25f);
    EXPECT_NEAR(Probe(a).tint.a, 0.75f, 1e-6f);
    // Without a start time the state already playing goes on where it is.
    a->Play("FadeIn");
    EXPECT_FLOAT_EQ(Time(a), 0.25f);
    a->Play("Still");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Still"));
    EXPECT_FLOAT_EQ(Time(a), 0);
}

TEST_F(AnimationTest, UnknownStatesAndParametersAreLoggedAndIgnored) {
    LogCapture log;
    Animator* a = Animated("Fader");
    a->Play("FadeIn", 0, 0.5f);
    a->Play("Nope", 0, 0);
    a->Play("Still", 1, 0);  // one layer only
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("FadeIn"));
    EXPECT_FLOAT_EQ(Time(a), 0.5f);
    a->SetFloat("Pace", 3);
    a->SetTrigger("Speed");  // a float, not a trigger
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1);
    EXPECT_TRUE(log.Contains("no state Nope"));
    EXPECT_TRUE(log.Contains("no float parameter Pace"));
    EXPECT_TRUE(log.Contains("no trigger parameter Speed"));
    EXPECT_FALSE(a->HasState(0, Animator::StringToHash("Nope")));
    EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Still")));
}

// The fader's way of setting a duration: "Speed" = ±1 / seconds.
TEST_F(AnimationTest, SpeedParameterScalesAndReversesPlayback) {
    struct Case {
        float speedParameter;
        float animatorSpeed;
        float start;
        int frames;
        float expectedTime;
    };
    const std::vector<Case> cases = {
        {1, 1, 0, 30, 0.5f},
        {1 / 0.5f, 1, 0, 29, 29 / 30.0f},  // not done a frame early
        {1 / 0.5f, 1, 0, 30, 1},           // a one-second clip in half a second
        {1 / 0.5f, 1, 0, 60, 1},           // and held at its end
        {-2, 1, 1, 15, 0.5f},              // backwards from the end
        {-2, 1, 1, 30, 0},
        {-2, 1, 1, 90, 0},  // stops at the start, not below
        {1 / 3.0f, 1, 0, 90, 0.5f},
        {1, 0.5f, 0, 60, 0.5f},  // the animator's own speed multiplies in
        {1, 0, 0.3f, 60, 0.3f},  // speed 0 holds
    };
    for (const Case& c : cases) {
        Animator* a = Animated("Fader");
        a->speed = c.animatorSpeed;
        a->Play("FadeIn", 0, c.start);
        a->SetFloat("Speed", c.speedParameter);
        Frames(c.frames);
        std::string what = "Speed " + std::to_string(c.speedParameter) + ", " +
                           std::to_string(c.frames) + " frames";
        EXPECT_NEAR(Time(a), c.expectedTime, 1e-5f) << what;
        EXPECT_NEAR(Probe(a).tint.a, 1 - c.expectedTime, 1e-5f) << what;
        EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).speedMultiplier, c.speedParameter);
        GameObject::DestroyImmediate(a->gameObject());
    }
}

TEST_F(AnimationTest, TriggerTakesItsTransitionOnceAndIsUsedUp) {
    Animator* a = Animated("Jumper");
    auto journal = std::make_shared<StateJournal>();
    journal->names = {"Idle", "Jump", "Run"};
    a->AddBehaviour("", journal);
    Frames(2);
    a->SetTrigger("Hop");
    EXPECT_TRUE(a->GetBool("Hop"));
    Frames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    EXPECT_FALSE(a->GetBool("Hop"));
    Frames(60);  // the jump ends at its exit time and does not come back
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(journal->lines,
              (Strings{"enter Idle", "exit Idle", "enter Jump", "exit Jump", "enter Idle"}));

    // A trigger no transition of the current state uses waits for one.
    a->SetBool("Running", true);
    a->SetFloat("Pace", 1);
    Frames(1);
    ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    a->SetTrigger("Hop");
    Frames(5);
    EXPECT_TRUE(a->GetBool("Hop"));
    a->SetBool("Running", false);
    Frames(2);  // back to Idle, which uses the waiting trigger
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    a->ResetTrigger("Hop");
    EXPECT_FALSE(a->GetBool("Hop"));
}

TEST_F(AnimationTest, TransitionNeedsEveryCondition) {
    Animator* a = Animated("Jumper");
    a->SetBool("Running", true);
    a->SetFloat("Pace", 0.5f);  // not above 0.5
    Frames(3);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    a->SetFloat("Pace", 0.6f);
    Frames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

TEST_F(AnimationTest, EventsFireOnceEachTimePlaybackCrossesThem) {
    Animator* a = Animated("Fader");  // "Say start" at 0, Ping at 0.5 s, "Say end" at 1 s
    AnimProbe& probe = Probe(a);
    a->Play("FadeIn", 0, 0);
    Frames(29);
    EXPECT_EQ(probe.calls, Strings{"Say start"});  // 29/60 s: not yet at 0.5
    Frames(1);
    EXPECT_EQ(probe.calls, (Strings{"Say start", "Ping"}));
    Frames(60);  // on to the end and held there
    EXPECT_EQ(probe.calls, (Strings{"Say start", "Ping", "Say end"}));

    // Turning round at either end does not cross that end again.
    probe.calls.clear();
    a->SetFloat("Speed", -1);
    Frames(70);
    EXPECT_EQ(probe.calls, (Strings{"Ping", "Say start"}));
    a->SetFloat("Speed", 1);
    Frames(70);
    EXPECT_EQ(probe.calls, (Strings{"Ping", "Say start", "Ping", "Say end"}));

    // A fresh start counts its own point as crossed.
    probe.calls.clear();
    a->SetFloat("Speed", -1);
    a->Play("FadeIn", 0, 1);
    Frames(60);
    EXPECT_EQ(probe.calls, (Strings{"Say end", "Ping", "Say start"}));

    probe.calls.clear();
    a->SetFloat("Speed", 1);
    a->Play("FadeIn", 0, 0);
    world_->SetTimeScale(0);
    Frames(120);
    EXPECT_TRUE(probe.calls.empty());  // paused: nothing crossed
    EXPECT_FLOAT_EQ(Time(a), 0);
}

TEST_F(AnimationTest, LoopingClipFiresItsEventEveryLoop) {
    Animator* a = Animated("Jumper");  // Idle loops a one-second clip, event at 0.25 s
    Frames(150);                       // 2.5 s
    EXPECT_EQ(Probe(a).calls, (Strings{"Ping", "Ping", "Ping"}));
    EXPECT_NEAR(Time(a), 2.5f, 1e-4f);
    EXPECT_NEAR(Probe(a).glow, 0.5f, 1e-3f);
}

TEST_F(AnimationTest, EventAtTheStartFiresOnceWithItsArgument) {
    Animator* a = Animated("Jumper");
    Frames(1);
    world_->SetTimeScale(0);
    a->SetTrigger("Hop");
    Frames(5);  // the jump starts (a trigger needs no time) but nothing moves yet
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    EXPECT_TRUE(Probe(a).calls.empty());
    world_->SetTimeScale(1);
    Frames(40);  // "takeoff" at 0, Count 3 at its end, then back to Idle
    Strings jump;
    for (const std::string& c : Probe(a).calls) {
        if (c != "Ping") jump.push_back(c);
    }
    EXPECT_EQ(jump, (Strings{"Say takeoff", "Count 3"}));
}

TEST_F(AnimationTest, StateEntryCallbacksRunOnPlayAndOnTransitions) {
    Animator* a = Animated("Jumper");
    auto all = std::make_shared<StateJournal>();
    all->names = {"Idle", "Jump", "Run"};
    auto jumpOnly = std::make_shared<StateJournal>();
    jumpOnly->names = all->names;
    a->AddBehaviour("", all);
    a->AddBehaviour("Jump", jumpOnly);
    EXPECT_TRUE(all->lines.empty());  // the first state is entered by the first step
    Frames(1);
    EXPECT_EQ(all->lines, Strings{"enter Idle"});
    a->Play("Jump", 0, 0);
    EXPECT_EQ(all->lines, (Strings{"enter Idle", "exit Idle", "enter Jump"}));
    a->Play("Jump", 0, 0.5f);  // a forced start time enters again
    EXPECT_EQ(jumpOnly->lines, (Strings{"enter Jump", "exit Jump", "enter Jump"}));
    Frames(30);
    EXPECT_EQ(jumpOnly->lines.back(), "exit Jump");
    EXPECT_EQ(all->lines.back(), "enter Idle");
    EXPECT_EQ(a->GetBehaviour<StateJournal>(), all.get());
}

// What a component does that plays a click on entering a state: it goes away with its owner.
TEST_F(AnimationTest, BehaviourWithAnOwnerStopsWithIt) {
    Animator* a = Animated("Jumper");
    GameObject* owner = world_->CreateObject("Owner");
    auto journal = std::make_shared<StateJournal>();
    journal->names = {"Idle", "Jump"};
    a->AddBehaviour("Jump", journal, owner);
    a->Play("Jump", 0, 0);
    GameObject::DestroyImmediate(owner);
    a->Play("Idle", 0, 0);
    a->Play("Jump", 0, 0);
    EXPECT_EQ(journal->lines, Strings{"enter Jump"});
}

TEST_F(AnimationTest, DisabledAnimatorMovesNothing) {
    Animator* a = Animated("Fader");
    a->Play("FadeIn", 0, 0);
    Frames(15);
    float alpha = Probe(a).tint.a;
    float time = Time(a);
    a->SetEnabled(false);
    Frames(30);
    EXPECT_FLOAT_EQ(Probe(a).tint.a, alpha);
    EXPECT_FLOAT_EQ(Time(a), time);
    Strings calls = Probe(a).calls;
    a->Play("FadeIn", 0, 1);  // the state moves, the picture does not
    EXPECT_FLOAT_EQ(Probe(a).tint.a, alpha);
    Frames(30);
    EXPECT_EQ(Probe(a).calls, calls);
    a->SetEnabled(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Probe(a).tint.a, 0);
}

TEST_F(AnimationTest, EventMayReplayItsStateOrDestroyItsObject) {
    LoadContext ctx("inline.yaml", world_->content());
    auto controller = AnimatorController::Parse(YAML::Load(R"(
        states:
          - name: A
            clip:
              length: 1
              curves: [{type: AnimProbe, property: glow, keys: [[0, 0, 1, 1], [1, 1, 1, 1]]}]
              events:
                - {time: 0.5, type: Animator, method: Play, arg: B}
                - {time: 0.75, type: AnimProbe, method: Ping}
          - name: B
            clip:
              length: 1
              events: [{time: 0.5, type: AnimProbe, method: Vanish}]
    )"),
                                                ctx, "Inline");
    GameObject* object = world_->CreateObject("Root");
    object->AddComponent<AnimProbe>();
    auto* a = object->AddComponent<Animator>();
    a->controller = controller;
    Ref<Animator> alive(a);
    Frames(31);
    ASSERT_TRUE(alive);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_EQ(Probe(a).calls, Strings{});  // the rest of A's events were left
    Frames(40);                            // B's event destroys the animated object
    EXPECT_FALSE(alive);
}

// Same input, same state: two runs of one script end bit for bit alike.
TEST_F(AnimationTest, PlaybackIsDeterministic) {
    auto run = [&] {
        Animator* a = Animated("Jumper");
        std::vector<float> seen;
        for (int frame = 0; frame < 200; ++frame) {
            if (frame % 37 == 0) a->SetTrigger("Hop");
            if (frame == 120) a->speed = -0.7f;
            Frames(1);
            seen.push_back(Time(a));
            seen.push_back(Probe(a).glow);
            seen.push_back(a->transform().localPosition().y);
        }
        GameObject::DestroyImmediate(a->gameObject());
        return seen;
    };
    std::vector<float> first = run();
    Restart();
    EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace pomki::test
