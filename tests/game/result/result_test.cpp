/*
 * Checks the result screen's balloons and hearts on a scene built from YAML text. Each test writes
 * save data first, then calls Open and runs a frame, so that the components take their numbers
 * from the store. The hearts are then revealed either by the animation's timed events or by
 * calling the same operations directly, and Shown turns the active flags into one comparable
 * string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/result/result_screen_yaml.h"
#include "game/scene_text.h"
#include "platform/log/log.h"
#include "result/result_heart_gain.h"
#include "result/result_manager.h"
#include "save/save_data_manager.h"
#include "support/world_fixture.h"

namespace pomki::test {
namespace {

// The result screen's logic over the game's content and a real store: the
// balloons, and the hearts shown in turn by an animation whose events call
// the heart operations, as the result scene's animation does.
class ResultTest : public WorldTest {
  protected:
    ResultTest() : WorldTest(POMKI_CONTENT_DIR) {}

    void Open() {
        world_->ResetActiveScene("Result");
        AddSceneText(*world_, kResultScreenYaml);
    }
    ResultManager* manager() { return world_->FindObjectOfType<ResultManager>(); }
    // Looked up on each call because Open resets the scene, so a pointer kept from an earlier
    // round would not belong to the current one.
    Result_HeartGain* gain() { return world_->FindObjectOfType<Result_HeartGain>(); }
    // Hearts, bursts and the closing effect shown now, as "110 110 0".
    std::string Shown() {
        Result_HeartGain* g = gain();
        auto on = [](const Ref<GameObject>& o) { return o->activeSelf() ? '1' : '0'; };
        return std::string{on(g->Heart1),         on(g->Heart2),         on(g->Heart3),         ' ',
                           on(g->Heart1_Emitter), on(g->Heart2_Emitter), on(g->Heart3_Emitter), ' ',
                           on(g->Heart_END)};
    }
};

// Save data as a clear of stage number `stage` leaves it.
void Clear(int stage, int hearts) {
    // The best for the stage only rises, while the hearts of the current clear are overwritten.
    // Clear(4, 3) followed by Clear(4, 1) leaves a best of 3 and a current count of 1.
    SaveDataManager::SetCurrentStage(stage);
    SaveDataManager::SetCurrentClearStage(stage);
    SaveDataManager::SetClearStage(stage + 1);
    SaveDataManager::SetGotSeedsInStage(stage, hearts);
    SaveDataManager::SetCurrentGotSeeds(hearts);
}

TEST_F(ResultTest, HintBalloonWhileFewerThanTwentyHeartsAreHeld) {
    for (int held : {0, 19, 20, 21}) {
        SaveDataManager::DeleteAll();
        // Spreads the hearts at most three to a stage: 19 becomes six stages of 3 and one of 1,
        // and 0 writes nothing.
        for (int stage = 0, left = held; left > 0; ++stage, left -= 3)
            SaveDataManager::SetGotSeedsInStage(stage, left < 3 ? left : 3);
        SaveDataManager::SetCurrentStage(6);
        Open();
        Frames(1);
        EXPECT_EQ(manager()->Total_Heart, held);
        EXPECT_EQ(manager()->CurrentStage, 6);
        // Twenty is the first total that hides the hint.
        EXPECT_EQ(manager()->Fukidasi_0_23->activeSelf(), held < 20) << "held " << held;
        EXPECT_FALSE(manager()->Fukidasi_tarinai->activeSelf()) << "held " << held;
    }
}

TEST_F(ResultTest, NotEnoughHeartsBalloonIsNamedInTheLogAndShown) {
    Clear(9, 3);
    Open();
    Frames(1);
    // Capturing starts after the screen is open, so the single expected line can only come from
    // the call below.
    LogCapture log;
    manager()->Heart_tarinai();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "NotEnough");
    EXPECT_TRUE(manager()->Fukidasi_tarinai->activeSelf());
}

TEST_F(ResultTest, TheAnimationShowsTheHeartsOfThisClearInTurn) {
    struct Case {
        const char* what;
        int best;  // the stage's best before this clear
        int hearts;
        const char* atOneSecond;
        const char* atTheEnd;
    };
    // The closing effect belongs to three hearts alone. With fewer, the later events still fire
    // but change nothing, so the two strings of a case are equal. The last case shows that this
    // clear's count decides, not the stage's best.
    const Case cases[] = {
        {"three hearts", 0, 3, "110 110 0", "111 111 1"},
        {"two hearts", 0, 2, "110 110 0", "110 110 0"},
        {"one heart", 0, 1, "100 100 0", "100 100 0"},
        {"one heart after a best of three", 3, 1, "100 100 0", "100 100 0"},
    };
    for (const Case& c : cases) {
        SaveDataManager::DeleteAll();
        if (c.best > 0) Clear(4, c.best);
        Clear(4, c.hearts);
        ASSERT_EQ(SaveDataManager::GetGotSeedsInStage(4), std::max(c.best, c.hearts));
        Open();
        Frames(1);
        EXPECT_EQ(gain()->Result_HeartCount, c.hearts) << c.what;
        EXPECT_EQ(Shown(), "000 000 0") << c.what;
        // The events at 0.5 and 1 second have fired by now, the one at 1.5 has not.
        Frames(60);  // one second of animation
        EXPECT_EQ(Shown(), c.atOneSecond) << c.what;
        // Two and a half seconds in all, past the last event at 2.
        Frames(90);
        EXPECT_EQ(Shown(), c.atTheEnd) << c.what;
    }
}

TEST_F(ResultTest, NoHeartsShowNothing) {
    SaveDataManager::DeleteAll();
    Open();
    Frames(1);
    EXPECT_EQ(gain()->Result_HeartCount, 0) << "a fresh store holds no clear";
    // Called directly, since after one frame the animation has not reached its first event; with a
    // count of 0 each operation must leave everything hidden.
    for (auto op : {&Result_HeartGain::Heart1_Active, &Result_HeartGain::Heart2_Active,
                    &Result_HeartGain::Heart3_Active, &Result_HeartGain::End_SE})
        (gain()->*op)();
    EXPECT_EQ(Shown(), "000 000 0");
}

}  // namespace
}  // namespace pomki::test
