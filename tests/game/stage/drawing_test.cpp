/*
 * Draws lines in a loaded stage with scripted pointer strokes and checks what comes of them: the
 * outline, the mass, the power spent, the hearts left and the rendered look. A script is a list of
 * frame numbers with a down, move or up command in world units, which Play feeds in over a given
 * number of frames. On release a stroke turns into a LineParent with a simulated body, and from
 * then on it falls and can be worn down. The last tests lay such a line on the ground and measure
 * how bodies pressing on it lower its HP until it is destroyed.
 */
#include <gmock/gmock.h>

#include "game/stage/stage_fixture.h"
#include "line/line_creator.h"
#include "line/line_parent.h"
#include "line/ui_power_ctrl.h"
#include "platform/camera/camera.h"
#include "platform/graphics/rgba.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/polygon_collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/ui/slider.h"

namespace pomki::test {
namespace {

class DrawingTest : public StageTest {
  protected:
    void SetUp() override {
        // The starter stage: a flat ground at y = -8 and the table's default row.
        ASSERT_TRUE(Load("stage_27"));
        // Just the ground: the starter stage's rocks would land on the lines under test.
        for (const char* rock : {"RockLeft", "RockRight"})
            GameObject::DestroyImmediate(world_->Find(rock));
        Frames(1);
    }
    // Looked up afresh on each call, because strokes add lines and wear removes them.
    std::vector<LineParent*> Lines() { return world_->FindObjectsOfType<LineParent>(); }
    UIPowerCtrl* power() { return world_->FindObjectOfType<UIPowerCtrl>(); }
    LineCreator* creator() { return world_->FindObjectOfType<LineCreator>(); }
};

TEST_F(DrawingTest, AStrokeBecomesASolidLineAndStartsPlay) {
    Play(Stroke(-3, 0, 1, 0, 8), 12);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    LineParent* line = lines[0];
    EXPECT_TRUE(line->complete);
    EXPECT_EQ(gm()->gameState, GameState::Started);
    // Nine points on a straight run: the outline takes its two ends (circle, bar, circle),
    // 4 × 2 points.
    EXPECT_EQ(line->outlinePointCount(), 8);
    auto* body = line->GetComponent<Rigidbody2D>();
    EXPECT_TRUE(body->simulated());
    // The mass is 2 plus 1.2 for each unit of length, so this line of length 4 weighs 6.8.
    EXPECT_NEAR(body->mass(), 2 + 1.2f * 4, 1e-3);
    EXPECT_NEAR(power()->value, 100 - 4, 1e-3) << "one unit of power per unit of length";
    Frames(1);
    Slider* gauge = power()->slider.get();
    EXPECT_FLOAT_EQ(gauge->maxValue(), 100) << "the gauge keeps the full power as its end";
    EXPECT_NEAR(gauge->value(), 96, 1e-3);
    Vector3 before = line->transform().position();
    Frames(10);
    EXPECT_LT(line->transform().position().y, before.y) << "the finished line falls";
}

TEST_F(DrawingTest, ACurvedSlowStrokeGivesFewerPiecesButItsMassAndPowerFollowTheDrawnLength) {
    // A slow half wave, a point every 0.05 units: 121 points.
    std::vector<std::pair<int, std::string>> events;
    float length = 0;
    Vector2 last{-3, 0};
    for (int i = 0; i <= 120; ++i) {
        // The x runs from -3 to 3 while the sine's argument runs from 0 to pi, so the wave peaks
        // at y 1.5 in the middle, where i is 60.
        Vector2 p{-3 + i * 0.05f, 1.5f * std::sin(i * 0.05f / 6 * 3.14159f)};
        // Sums the straight pieces between points, as the drawn line does, and not the true length
        // of the curve.
        if (i > 0) length += Vector2::Distance(last, p);
        last = p;
        // Frames count from 1, so the 121 points take frames 1 to 121 and the release follows in
        // 122.
        events.push_back({1 + i, (i == 0 ? "down " : "move ") + std::to_string(p.x) + " " +
                                     std::to_string(p.y)});
    }
    events.push_back({122, "up " + std::to_string(last.x) + " " + std::to_string(last.y)});
    Play(events, 124);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // The two bounds come to 240 and 32 points, well below what a piece for each drawn step would
    // give and well above the 8 of a straight line.
    EXPECT_LT(lines[0]->outlinePointCount(), 4 * 240 / 4) << "far fewer than 4 × 240";
    EXPECT_GE(lines[0]->outlinePointCount(), 8 * 4) << "a curve keeps its bends";
    // The coordinates reach the game as text with six decimals, so the sums can differ slightly
    // and need a tolerance.
    EXPECT_NEAR(creator()->_lineLength, length, 2e-3);
    EXPECT_NEAR(power()->value, 100 - length, 2e-3);
    EXPECT_NEAR(lines[0]->GetComponent<Rigidbody2D>()->mass(), 2 + 1.2f * length, 5e-3);
}

// Read from the frame: a stroke held down shows the very pixels the finished line shows in the
// frame of its release (before it first falls), in the line colour, with no scalloped rim.
TEST_F(DrawingTest, AStrokeLooksTheSameBeforeAndAfterItsRelease) {
    // The sparkles and the heart under the finger are not the line's look.
    for (const char* effect : {"LineEffect", "Heart_Reciver"})
        GameObject::DestroyImmediate(world_->Find(effect));
    SetDrawing(true);
    Frames(70);  // past the fade-in
    std::vector<std::pair<int, std::string>> held = Stroke(-3, 2, 1, 2, 8);
    // The last event is the release. Without it the stroke stays held at (1, 2) for the first
    // picture, and the release is then fed in a single frame for the second.
    held.pop_back();
    Play(held, 10);
    RenderSystem* render = RenderSystem::Of(world_.get());
    const Image drawing = render->ReadFrame();
    Play({{1, "up 1 2"}}, 1);
    const Image released = render->ReadFrame();
    ASSERT_EQ(Lines().size(), 1u);
    ASSERT_TRUE(Lines()[0]->complete);

    // Screen y grows upwards while image rows count down from the top, so the row is flipped
    // within a height of 640: screen y 0 becomes row 639.
    auto pixelOf = [](float x, float y) {
        Vector3 s = Camera::main()->WorldToScreenPoint({x, y, 0});
        return std::pair<int, int>{static_cast<int>(s.x), 640 - 1 - static_cast<int>(s.y)};
    };
    const Rgba8 want = ToRgba8(creator()->lineColor);
    auto [cx, cy] = pixelOf(-1, 2);
    for (const Image* frame : {&drawing, &released}) {
        Rgba8 c = frame->At(cx, cy);
        EXPECT_NEAR(c.r, want.r, 1);
        EXPECT_NEAR(c.g, want.g, 1);
        EXPECT_NEAR(c.b, want.b, 1);
    }
    // Every pixel of the stroke and its rim, over the points and between them.
    auto [x0, top] = pixelOf(-2.8f, 2.3f);
    auto [x1, bottom] = pixelOf(0.8f, 1.7f);
    int differing = 0;
    // The upper corner has the smaller row, so y runs down the image. The box covers world y 2.3
    // to 1.7, beyond the line's half width of 0.125, and leaves out the round ends at x -3 and 1.
    for (int y = top; y <= bottom; ++y) {
        for (int x = x0; x <= x1; ++x) {
            Rgba8 a = drawing.At(x, y), b = released.At(x, y);
            if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2)
                ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << "pixels that change when the finger lifts";
}

TEST_F(DrawingTest, EachFurtherLineIsHeavier) {
    Play(Stroke(-3, 2, -1, 2, 4), 8);
    Play(Stroke(1, 2, 2, 2, 2), 6);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The mass follows the length drawn so far in the stage, not the line's own: lengths 2 and 1
    // give 2 + 1.2 * 3 = 5.6, where the second line alone would give 3.2. The check takes lines[1]
    // to be the later line.
    EXPECT_NEAR(lines[1]->GetComponent<Rigidbody2D>()->mass(), 2 + 1.2f * 3, 1e-3);
}

TEST_F(DrawingTest, ATapMakesAOnePointLine) {
    Play({{1, "down 0 2"}, {2, "up 0 2"}}, 4);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // A single point has no segment to build an outline from, yet the line exists and play starts.
    EXPECT_EQ(lines[0]->outlinePointCount(), 0);
    EXPECT_EQ(gm()->gameState, GameState::Started);
}

TEST_F(DrawingTest, AStrokeIntoTheGroundIsCancelled) {
    // The ground is a collision object at y = -8: the first segment runs into it.
    Play({{1, "down 0 -6.5"}, {2, "move 0 -8"}, {3, "move 0 -8"}, {4, "up 0 -8"}}, 6);
    EXPECT_TRUE(Lines().empty());
    // A cancelled stroke does not count as the first line, so the stage still waits for one.
    EXPECT_EQ(gm()->gameState, GameState::WaitLinePaint);
}

TEST_F(DrawingTest, PowerRunsOutMidStroke) {
    // The stroke is 8 units long in 16 steps of 0.5. Power of 1.5 pays for three of them, so it
    // runs out long before the release.
    power()->SetValue(1.5f);
    Play(Stroke(-4, 3, 4, 3, 16), 20);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // Allows for one step of 0.5 above a remainder of 0.1, as power is spent a whole step at a
    // time.
    EXPECT_LE(power()->value, 0.1f + 0.5f);
    EXPECT_TRUE(lines[0]->complete) << "completed on release like any other";
}

TEST_F(DrawingTest, HeartsFollowThePowerLeft) {
    struct Case {
        float value;
        int hearts;
    };
    // Exactly 66.6 already gives two hearts and 33.3 one, so a higher count needs more than these
    // values. One heart is the least, even with power below zero.
    for (Case c : {Case{100, 3}, Case{66.6f, 2}, Case{33.3f, 1}, Case{-0.5f, 1}}) {
        power()->SetValue(c.value);
        Frames(1);
        EXPECT_EQ(gm()->clearHeart, c.hearts) << c.value;
    }
    EXPECT_FALSE(power()->heat3->activeSelf());
    EXPECT_FALSE(power()->heat2->activeSelf());
    power()->SetValue(100);
    Frames(1);
    EXPECT_EQ(gm()->clearHeart, 3);
    EXPECT_FALSE(power()->heat3->activeSelf()) << "hidden icons stay hidden";
}

// The angle runs from the first point to the second, counted from the positive x axis. Straight
// left is 180, not -180.
TEST(LineGeometry, AimInDegrees) {
    EXPECT_FLOAT_EQ(LineParent::GetAim({0, 0}, {0, 1}), 90);
    EXPECT_FLOAT_EQ(LineParent::GetAim({0, 0}, {-1, 0}), 180);
    EXPECT_FLOAT_EQ(LineParent::GetAim({0, 0}, {1, 0}), 0);
}

TEST_F(DrawingTest, TwoPointOutlineHasItsCorners) {
    Play({{1, "down 0 2"}, {2, "move 1 2"}, {3, "up 1 2"}}, 4);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    auto* col = lines[0]->GetComponent<PolygonCollider2D>();
    std::vector<Vector2> path = col->GetPath(0);
    // The path goes along the upper side and back along the lower one, 0.125 from the centre. Two
    // pieces of half the length meet at x 0.5, so that corner appears twice on each side. Points
    // are compared by index, so their order counts too.
    std::vector<Vector2> expected = {{0, 0.125f},  {0.5f, 0.125f},  {0.5f, 0.125f},  {1, 0.125f},
                                     {1, -0.125f}, {0.5f, -0.125f}, {0.5f, -0.125f}, {0, -0.125f}};
    ASSERT_EQ(path.size(), expected.size());
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_NEAR(path[i].x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(path[i].y, expected[i].y, 1e-4) << i;
    }
}

TEST_F(DrawingTest, ABodyRestingOnALineWearsItDown) {
    // A line on the ground with a box resting on it.
    Play(Stroke(-2, -7.2f, 2, -7.2f, 8), 12);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    LineParent* line = lines[0];
    // HP is read only after the line has come to rest, so that the landing does not mix with the
    // wear from the box.
    Frames(60);  // settle
    float hp = line->HP;
    GameObject* box = world_->CreateObject("Box");
    box->transform().SetPosition({0, -6.4f, 0});
    box->AddComponent<Rigidbody2D>();
    box->AddComponent<BoxCollider2D>();
    Frames(60);
    EXPECT_LT(line->HP, hp);
    // Sixty steps with up to four contact points allow a loss of 240, plus 1 to spare.
    EXPECT_GT(line->HP, hp - 60 * 4 - 1) << "about one point per step and contact point";
    line->HP = 0.5f;
    // The line is destroyed during these frames, so its pointer must not be used afterwards and
    // the check searches the world again.
    Frames(3);
    EXPECT_TRUE(Lines().empty()) << "broken below zero";
}

// A line lying on the starter stage's ground, for the wear it takes.
class LineWearTest : public DrawingTest {
  protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so this one has to
        // stop by itself.
        if (HasFatalFailure()) return;
        Play(Stroke(-2, -7.2f, 2, -7.2f, 8), 12);
        Frames(60);  // landed on the ground
        line_ = world_->FindObjectOfType<LineParent>();
        ASSERT_NE(line_, nullptr);
    }
    GameObject* Box(float x, const char* tag) {
        GameObject* box = world_->CreateObject("Box");
        box->SetTag(tag);
        box->transform().SetPosition({x, -6.6f, 0});
        box->AddComponent<Rigidbody2D>();
        box->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        return box;
    }
    LineParent* line_ = nullptr;
};

TEST_F(LineWearTest, TheGroundWithoutABodyCostsNothingAndZeroSurvives) {
    EXPECT_FLOAT_EQ(line_->HP, line_->MaxHP) << "resting on a static wall";
    line_->HP = 0;
    Frames(10);
    // Taken while the line is alive: the Ref turns false once the object is destroyed, whereas
    // line_ would be left dangling.
    Ref<GameObject> ref = line_->gameObject();
    EXPECT_TRUE(ref) << "exactly zero is not broken";
    Box(0, "Untagged");
    Frames(60);
    EXPECT_FALSE(ref) << "the next positive damage breaks it";
}

TEST_F(LineWearTest, RocksPressHarderByTheStageFactor) {
    Box(0, "Untagged");
    Frames(60);
    float plain = line_->SumGravityForce();
    ASSERT_GT(plain, 0);
    // The first box has to go at once, or both would press on the line and the sum would no longer
    // compare one rock with one plain box.
    GameObject::DestroyImmediate(world_->Find("Box"));
    Box(0, "Rock");
    line_->rockDamageRatio = 2.5f;
    Frames(60);
    EXPECT_NEAR(line_->SumGravityForce(), plain * 2.5f, plain * 0.01f);
}

TEST_F(LineWearTest, APressOnTheGaugeDrawsNothing) {
    // The power gauge sits at the top of the screen; y 7.6 in the world is on it.
    Play(Stroke(0, 7.6f, 0, 3, 6), 10);
    EXPECT_EQ(world_->FindObjectsOfType<LineParent>().size(), 1u) << "only the line made in SetUp";
}

}  // namespace
}  // namespace pomki::test
