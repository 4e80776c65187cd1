/*
 * Checks the goal that clears the stage once a character part has stayed inside for three seconds.
 * Parts are put in and taken out by position, and the tests compare three things frame by frame:
 * the countdown's text and visibility, the game state, and the stage clock, which must stand still
 * while a part is inside. Enter and Leave each run one frame themselves, and the frame counts in
 * the tests include it.
 */
#include <gmock/gmock.h>

#include "core/layers.h"
#include "game/stage/zone_fixture.h"
#include "goals/goal_point_duration.h"
#include "platform/ui/text.h"

namespace pomki::test {
namespace {

// The timed goal with the HUD's countdown. Parts float, so they enter and
// leave exactly where a test puts them.
class GoalPointDurationTest : public ZoneTest {
  protected:
    void SetUp() override {
        ZoneTest::SetUp();
        PlaceHud();
        goal_ = Place("GoalPointDuration", {0, 0})->GetComponent<GoalPointDuration>();
        ASSERT_NE(goal_, nullptr);
        ASSERT_NE(ui()->pomkiGoalCountDown(), nullptr);
        gm()->GameStart();
        Frames(30);
    }
    GameObject* Part(const std::string& name, Vector2 at) {
        return Body(name, "Pomki", LayerNo::DEFAULT, at);
    }
    // Puts a part in the goal and runs up to the frame whose step saw it enter.
    GameObject* Enter(const std::string& name) {
        GameObject* part = Part(name, {0, 0});
        Frames(1);
        return part;
    }
    // The frame after the move lets physics report the exit; until then the goal still counts the
    // part as inside.
    void Leave(GameObject* part) {
        MoveTo(part, {20, 0});
        Frames(1);
    }
    bool CountDownShown() { return ui()->pomkiGoalCountDown()->gameObject()->activeSelf(); }
    std::string CountDownText() {
        return ui()->pomkiGoalCountDown()->gameObject()->GetComponent<Text>()->text;
    }
    GoalPointDuration* goal_ = nullptr;
};

TEST_F(GoalPointDurationTest, StayingThreeSecondsCountsDownWithTheTimeLimitHeldAndClears) {
    EXPECT_FALSE(CountDownShown()) << "hidden from the HUD's creation";
    Enter("Body");
    float held = gm()->currentTime;
    ASSERT_TRUE(CountDownShown());
    // The number shown from each second to the next one.
    for (const char* expected : {"3", "2", "1"}) {
        EXPECT_EQ(CountDownText(), expected);
        // A number must last 59 frames and change on the 60th. Three rounds make 180 frames, so
        // the clear is pinned to the exact frame.
        Frames(59);
        EXPECT_EQ(CountDownText(), expected);
        EXPECT_EQ(gm()->gameState, GameState::Started);
        Frames(1);
    }
    EXPECT_EQ(gm()->gameState, GameState::StageClear) << "cleared three seconds after entering";
    EXPECT_EQ(CountDownText(), "0");
    EXPECT_FLOAT_EQ(gm()->currentTime, held) << "the time limit waited all along";
}

TEST_F(GoalPointDurationTest, LeavingEarlyCancelsAndALaterEntryWaitsTheFullTimeAgain) {
    GameObject* part = Enter("Body");
    float held = gm()->currentTime;
    // Two of the three seconds have passed, so 3 - 2 = 1 is showing when the part leaves.
    Frames(120);
    EXPECT_EQ(CountDownText(), "1");
    Leave(part);
    EXPECT_FALSE(CountDownShown());
    Frames(60);
    EXPECT_EQ(gm()->gameState, GameState::Started) << "the cancelled wait clears nothing";
    // 61 and not 60, because the frame inside Leave already lets the clock run again.
    EXPECT_NEAR(gm()->currentTime, held + 61 / 60.0f, 1e-4) << "the time limit ran on from there";

    MoveTo(part, {0, 0});
    Frames(1);
    ASSERT_TRUE(CountDownShown());
    EXPECT_EQ(CountDownText(), "3") << "the countdown starts over";
    // 179 frames must not be enough and the 180th must be, so none of the first stay's 120 frames
    // carry over.
    Frames(179);
    EXPECT_EQ(gm()->gameState, GameState::Started);
    Frames(1);
    EXPECT_EQ(gm()->gameState, GameState::StageClear);
}

TEST_F(GoalPointDurationTest, SeveralPartsShareOneWaitUntilTheLastHasLeft) {
    GameObject* head = Enter("Head");
    Frames(30);
    GameObject* body = Enter("Body");
    EXPECT_EQ(goal_->objList.size(), 2u);
    EXPECT_EQ(CountDownText(), "3") << "the second part started no countdown of its own";
    // 30 frames, one in Enter and these 29 make 60 since the head came in, so the number turns to
    // 2 on the head's timing, not the body's.
    Frames(29);
    EXPECT_EQ(CountDownText(), "2");
    Leave(head);
    EXPECT_TRUE(CountDownShown()) << "a part is still inside";
    // Taken after the head has left, so the clock standing still from here on is due to the body
    // alone.
    float held = gm()->currentTime;
    Frames(30);
    EXPECT_FLOAT_EQ(gm()->currentTime, held);
    Leave(body);
    EXPECT_FALSE(CountDownShown());
    Frames(30);
    EXPECT_GT(gm()->currentTime, held);
}

TEST_F(GoalPointDurationTest, TheFirstPartsEntryTimesTheClear) {
    Enter("Head");
    Frames(59);
    Enter("Body");  // one second later
    // Counted from the head: 59, one in Enter and 119 make 179, one frame short of the clear.
    Frames(119);
    EXPECT_EQ(gm()->gameState, GameState::Started);
    Frames(1);
    EXPECT_EQ(gm()->gameState, GameState::StageClear) << "three seconds after the first part";
}

TEST_F(GoalPointDurationTest, LeavingAfterTheClearStillHidesTheCountDown) {
    GameObject* part = Enter("Body");
    Frames(180);
    ASSERT_EQ(gm()->gameState, GameState::StageClear);
    ASSERT_TRUE(CountDownShown()) << "still on its last number";
    // The widget would hide itself a second after reaching 0. Only one frame passes here, so it is
    // the exit that hides it, even though the stage is already cleared.
    Leave(part);
    EXPECT_FALSE(CountDownShown());
}

TEST_F(GoalPointDurationTest, OtherTagsNeitherHoldTheTimeNorCountDown) {
    Body("Rock", "Rock", LayerNo::ROCK, {0, 0});
    // The enemy shares the parts' layer, so its tag is what keeps it out of the list.
    Body("Enemy", "Enemy", LayerNo::DEFAULT, {0.5f, 0});
    float before = gm()->currentTime;
    Frames(30);
    EXPECT_TRUE(goal_->objList.empty());
    EXPECT_FALSE(CountDownShown());
    EXPECT_GT(gm()->currentTime, before);
}

}  // namespace
}  // namespace pomki::test
