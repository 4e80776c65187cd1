/*
 * Plays mouse drags on a stage with the plate tool and checks the plates that result. A drag
 * becomes one plate centred between its ends, as wide as the drag is long and turned along it. Its
 * cost, two per unit, comes off the power slider, and the first plate starts play. Drags that are
 * too short or too dear leave the slider, the stage and the state as they were. The line tool
 * listens to the same input, so the tests also count lines, and a switch decides which of the two
 * gets a press.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/gimmicks/plates/plate_fixture.h"
#include "gimmicks/plates/create_plate.h"
#include "gimmicks/plates/plate_tool_switch.h"
#include "line/line_creator.h"
#include "platform/camera/camera.h"
#include "platform/ui/slider.h"

namespace pomki::test {
namespace {

// The plate tool as a stage places it: camera, controller, HUD, the line
// input and the plate tools with their slider "power" (20, two per unit).
class CreatePlateTest : public PlateTest {
  protected:
    void SetUp() override {
        PlateTest::SetUp();
        Place("MainCamera");
        PlaceHud();
        Place("LineCreator");
        tools_ = Place("PlateTools");
        Frames(2);
        ASSERT_NE(tool(), nullptr);
        ASSERT_NE(tool()->_slider.get(), nullptr) << "found by its name, \"power\"";
    }
    CreatePlate* tool() { return tools_->GetComponent<CreatePlate>(); }
    Slider* power() { return tool()->_slider.get(); }
    // A drag from a to b: pressed, moved in four frames, released.
    void Drag(Vector2 a, Vector2 b) { Play(Stroke(a.x, a.y, b.x, b.y, 4), 8); }
    // Finds plates by the name that copies of the template carry, among the scene's root objects;
    // children of other objects are not searched.
    std::vector<GameObject*> Plates() {
        std::vector<GameObject*> found;
        for (GameObject* o : world_->activeScene().roots())
            if (o->name() == "PlateWood(Clone)") found.push_back(o);
        return found;
    }
    std::vector<GameObject*> Lines() {
        std::vector<GameObject*> found;
        for (GameObject* o : world_->activeScene().roots())
            if (o->name() == "Line(Clone)") found.push_back(o);
        return found;
    }
    GameObject* tools_ = nullptr;
};

struct DragCase {
    const char* name;
    Vector2 from, to;
    float width, angle;  // of the plate made
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class PlateDragTest : public CreatePlateTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PlateDragTest, ADragMakesAPlateOfItsWidthAtItsAngle) {
    const DragCase& c = GetParam();
    Drag(c.from, c.to);
    std::vector<GameObject*> plates = Plates();
    ASSERT_EQ(plates.size(), 1u);
    const Transform& t = plates[0]->transform();
    Vector2 mid = (c.from + c.to) * 0.5f;
    EXPECT_NEAR(t.position().x, mid.x, 1e-3f);
    EXPECT_NEAR(t.position().y, mid.y, 1e-3f);
    EXPECT_NEAR(t.localScale().x, c.width, 1e-3f);
    EXPECT_FLOAT_EQ(t.localScale().y, 0.5f);
    // Box2D keeps a turn of ±180 as either; compare the direction it faces.
    EXPECT_NEAR(std::cos((t.rotationZ() - c.angle) * mathf::kDeg2Rad), 1, 1e-4f)
        << "turned " << t.rotationZ();
    EXPECT_NEAR(tool()->distance, c.width, 1e-3f);
    EXPECT_NEAR(power()->value(), 20 - 2 * c.width, 1e-3f) << "paid two per unit";
    EXPECT_EQ(gm()->gameState, GameState::Started) << "the first plate starts play";
}

// The slider starts at 20, so these leave 12, 14, about 14.34 and 16.
INSTANTIATE_TEST_SUITE_P(
    Drags, PlateDragTest,
    ::testing::Values(DragCase{"LeftToRight", {-2, 0}, {2, 0}, 4, 0},
                      DragCase{"RightToLeft", {2, 1}, {-1, 1}, 3, 180},
                      DragCase{"UpwardsDiagonal", {0, 0}, {2, 2}, std::sqrt(8.0f), 45},
                      DragCase{"Downwards", {-1, 3}, {-1, 1}, 2, -90}),
    [](const auto& info) { return std::string(info.param.name); });

// The first drag makes a plate 4 wide. If that width were written to the template instead of the
// copy, the second plate or the fresh one could inherit it.
TEST_F(CreatePlateTest, TheTemplateKeepsItsSize) {
    Drag({-2, 0}, {2, 0});
    Drag({-1, 3}, {0, 3});
    std::vector<GameObject*> plates = Plates();
    ASSERT_EQ(plates.size(), 2u);
    EXPECT_NEAR(plates[1]->transform().localScale().x, 1, 1e-3f);
    // A copy made from the template now is as authored, 1 × 1.
    GameObject* fresh = Place("PlateWood", {5, 5});
    EXPECT_EQ(fresh->transform().localScale(), (Vector3{1, 1, 1}));
}

struct RefusedCase {
    const char* name;
    Vector2 from, to;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedDragTest : public CreatePlateTest,
                        public ::testing::WithParamInterface<RefusedCase> {};

// A refusal must leave no trace: no plate, no cost, and a stage still waiting for its first
// stroke. The state matters because a successful plate would have started play.
TEST_P(RefusedDragTest, MakesNothingAndCostsNothing) {
    const RefusedCase& c = GetParam();
    Drag(c.from, c.to);
    EXPECT_TRUE(Plates().empty());
    EXPECT_FLOAT_EQ(power()->value(), 20);
    EXPECT_EQ(gm()->gameState, GameState::WaitLinePaint);
    EXPECT_TRUE(Lines().empty()) << "plates only: a drag draws no line";
}

// The long drag measures 15 units and would cost 30 of the 20. The short one measures 0.2 and
// would cost 0.4, so it is refused for its length and not for its price.
INSTANTIATE_TEST_SUITE_P(Drags, RefusedDragTest,
                         ::testing::Values(RefusedCase{"OverTheBudget", {-4.5f, -6}, {4.5f, 6}},
                                           // A tap, or a slip shorter than the shortest plate.
                                           RefusedCase{"Tap", {1, 1}, {1, 1}},
                                           RefusedCase{"TooShort", {1, 1}, {1.2f, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// 20 - 12 leaves 8, and 8 - 6 leaves 2. The third drag succeeds only because the refused one
// before it took nothing.
TEST_F(CreatePlateTest, TheBudgetRunsOut) {
    Drag({-3, 0}, {3, 0});        // 12 of 20
    Drag({-2.5f, 2}, {2.5f, 2});  // 10 more than the 8 left: refused
    Drag({-1, 4}, {2, 4});        // 6 of the 8 left
    EXPECT_EQ(Plates().size(), 2u);
    EXPECT_NEAR(power()->value(), 2, 1e-3f);
}

TEST_F(CreatePlateTest, ACostOfExactlyTheBudgetIsRefused) {
    const Camera* cam = tool()->cam.get();
    ASSERT_NE(cam, nullptr);
    tool()->downMousePos = cam->WorldToScreenPoint({-2, 1, 0});
    tool()->upMousePos = cam->WorldToScreenPoint({2, 2, 0});
    power()->SetValue(0);
    // With an empty slider the call fails but still stores the length in distance, here the square
    // root of 17, about 4.12. The cost is then computed from the tool's own value, so the
    // comparison below is exact and free of rounding from the screen conversion.
    ASSERT_FALSE(tool()->Create());  // measures the gesture
    float cost = tool()->hpUsingRatio * tool()->distance;
    power()->SetValue(cost);
    EXPECT_FALSE(tool()->Create());
    EXPECT_TRUE(Plates().empty());
    // The next float above the cost is the smallest budget that can pay for the plate, which pins
    // the rule to strictly greater.
    power()->SetValue(std::nextafter(cost, 100.0f));
    EXPECT_TRUE(tool()->Create());
    EXPECT_EQ(Plates().size(), 1u);
}

TEST_F(CreatePlateTest, ThePlayerCannotDragTheBudgetUp) {
    Drag({-2, 0}, {2, 0});
    ASSERT_NEAR(power()->value(), 12, 1e-3f);
    // A slider open to input would move its value towards the tapped point; this one must keep the
    // 12 left after paying 8.
    Play({{1, "tap PlateTools(Clone)/Canvas/power"}}, 4);
    EXPECT_NEAR(power()->value(), 12, 1e-3f);
}

TEST_F(CreatePlateTest, TheSwitchGivesEachPressToOneTool) {
    GameObject* toggle = tools_->transform().Find("Canvas/ToolSwitch")->gameObject();
    // The switch object is made active because the test taps it later; the mode is then set to
    // lines explicitly, so the start does not depend on the template.
    toggle->SetActive(true);
    tools_->GetComponent<PlateToolSwitch>()->SetPlateMode(false);
    Drag({-2, 0}, {2, 0});
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(Plates().empty()) << "in line mode a drag is a stroke only";

    Play({{1, "tap PlateTools(Clone)/Canvas/ToolSwitch"}}, 4);
    EXPECT_TRUE(tools_->GetComponent<PlateToolSwitch>()->plateMode);
    EXPECT_TRUE(Plates().empty()) << "the tap on the switch makes nothing";
    Drag({-2, 3}, {2, 3});
    EXPECT_EQ(Plates().size(), 1u);
    EXPECT_EQ(Lines().size(), 1u) << "in plate mode a drag is a plate only";
    // One plate of width 4 costs 8, so 12 left shows that neither the line nor the tap took from
    // the plate budget.
    EXPECT_NEAR(power()->value(), 12, 1e-3f);
}

}  // namespace
}  // namespace pomki::test
