#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/stage/solution_script.h"
#include "game/stage/stage_fixture.h"
#include "line/line_parent.h"
#include "platform/input/input_script.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki::test {
namespace {

// Lines and rocks that have come to rest sleep, and wake when something reaches them.
class SettledPileTest : public StageTest {
  protected:
    std::vector<Rigidbody2D*> MovingBodies() {
        std::vector<Rigidbody2D*> out;
        for (Rigidbody2D* b : world_->FindObjectsOfType<Rigidbody2D>())
            if (b->bodyType() == RigidbodyType2D::Dynamic && b->simulated()) out.push_back(b);
        return out;
    }
    int Awake() {
        int n = 0;
        for (Rigidbody2D* b : MovingBodies()) n += b->IsAwake() ? 1 : 0;
        return n;
    }
    // Plays the stage's own solution, then runs until every body sleeps, at most `seconds`
    // after the last stroke; the time limit is held so the stage stays open.
    int SecondsToSleep(const std::string& stage, int seconds) {
        EXPECT_TRUE(Load(stage));
        InputScript script = InputScript::Parse(
            OffsetFrames(ReadText(std::string(POMKI_CONTENT_DIR) + "/solutions/" + stage + ".txt"),
                         world_->frameCount()),
            stage);
        for (int f = 0; f < 120; ++f) {
            script.Feed(*world_);
            world_->Frame(1.0 / 60.0);
        }
        gm()->StopTimeLimit();
        for (int f = 0; f < seconds * 60; ++f) {
            Frames(1);
            if (Awake() == 0) return f / 60;
        }
        return -1;
    }
    GameObject* DropRock(Vector2 at) {
        GameObject* rock = world_->CreateObject("Rock");
        rock->SetTag("Rock");
        rock->transform().SetPosition({at.x, at.y, 0});
        rock->AddComponent<Rigidbody2D>()->SetMass(3);
        rock->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
        return rock;
    }
};

struct PileCase {
    const char* stage;
    int seconds;  // asleep within, after the solution's first two seconds
};

// stage_2: a bridge over the pit with the rocks and the rag doll come to rest on and beside it
// (an overlap or a joint of theirs stays open wider than Box2D's own sleep allows, so they
// never slept); stage_21: a roof across two walls that a rock lands on and rolls off.
const PileCase kPiles[] = {{"stage_2", 10}, {"stage_21", 10}};

TEST_F(SettledPileTest, AStageAtRestFallsAsleepAndARockDroppedOnItWakesIt) {
    for (const PileCase& c : kPiles) {
        SCOPED_TRACE(c.stage);
        ASSERT_GE(SecondsToSleep(c.stage, c.seconds), 0)
            << "still awake after " << c.seconds << " s";
        std::vector<Rigidbody2D*> resting = MovingBodies();
        ASSERT_FALSE(resting.empty());
        // Asleep, it stays put frame after frame.
        Vector2 before = resting[0]->position();
        Frames(60);
        EXPECT_EQ(Awake(), 0);
        EXPECT_EQ(resting[0]->position(), before);

        // A rock dropped onto the first line wakes what it lands on.
        LineParent* line = world_->FindObjectOfType<LineParent>();
        ASSERT_NE(line, nullptr);
        Rigidbody2D* lineBody = line->GetComponent<Rigidbody2D>();
        DropRock(lineBody->worldCenterOfMass() + Vector2{0, 2.5f});
        bool woke = false;
        for (int f = 0; f < 90 && !woke; ++f) {
            Frames(1);
            woke = lineBody->IsAwake();
        }
        EXPECT_TRUE(woke) << "the line under the dropped rock";
    }
}

TEST_F(SettledPileTest, ALineBreakingUnderASleepingPileLetsItFall) {
    // The starter stage's flat ground with two lines stacked on it and a rock on top (the
    // stage's own rocks could roll off the edge and fall for ever).
    ASSERT_TRUE(Load("StarterStage"));
    for (const char* rock : {"RockLeft", "RockRight"})
        GameObject::DestroyImmediate(world_->Find(rock));
    Play(Stroke(-2, -7.1f, 2, -7.1f, 8), 12);
    gm()->StopTimeLimit();
    Play(Stroke(-2, -6.8f, 2, -6.8f, 8), 12);
    DropRock({0, -5.5f});
    for (int f = 0; f < 600 && Awake() > 0; ++f) Frames(1);
    ASSERT_EQ(Awake(), 0) << "the pile rests within ten seconds";
    std::vector<LineParent*> lines = world_->FindObjectsOfType<LineParent>();
    ASSERT_EQ(lines.size(), 2u);
    LineParent* top = lines[0]->transform().position().y > lines[1]->transform().position().y
                          ? lines[0]
                          : lines[1];
    LineParent* bottom = top == lines[0] ? lines[1] : lines[0];
    Rigidbody2D* topBody = top->GetComponent<Rigidbody2D>();
    const float y = topBody->position().y;
    // The bottom line is worn through: its next evaluation breaks it.
    bottom->HP = -1;
    Frames(60);
    EXPECT_LT(topBody->position().y, y - 0.1f) << "the top line falls onto the ground";
}

}  // namespace
}  // namespace pomki::test
