#include <gmock/gmock.h>

#include "engine/engine_fixture.h"
#include "platform/camera/camera.h"
#include "platform/content/load_error.h"
#include "platform/core/registry.h"
#include "platform/input/input_script.h"
#include "platform/input/pointer_target.h"
#include "platform/log/log.h"

namespace pomki::test {
namespace {

// Records what the pointer did each frame, in world units.
class PointerProbe : public Component {
    POMKI_COMPONENT(PointerProbe, Component)
  public:
    std::vector<std::string> seen;
    void Update() override {
        Vector3 p = Camera::main()->ScreenToWorldPoint(Input::mousePosition());
        // Appended, not added: GCC 12 warns falsely (-Wrestrict) on "(" + std::string.
        auto at = [&] {
            std::string text = "(";
            text += std::to_string(int(std::lround(p.x)));
            text += ",";
            text += std::to_string(int(std::lround(p.y)));
            text += ")";
            return text;
        };
        if (Input::GetMouseButtonDown(0)) seen.push_back("down" + at());
        if (Input::GetMouseButtonUp(0)) seen.push_back("up" + at());
        if (Input::GetBackKeyDown()) seen.push_back("back");
    }
};
POMKI_REGISTER(PointerProbe);

// A widget whose centre is a fixed screen point.
class FakeWidget : public Component, public PointerTarget {
    POMKI_COMPONENT(FakeWidget, Component)
  public:
    Vector2 ScreenCenter() const override { return {180, 320}; }
};
POMKI_REGISTER(FakeWidget);

TEST_F(EngineTest, ScriptedPointerGoesThroughTheMainCamera) {
    GameObject* cam = Make("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({2, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 10;
    auto* probe = MakeWith<PointerProbe>("Probe");
    Make("Button")->AddComponent<FakeWidget>();
    InputScript script = InputScript::Parse(
        "# a stroke, a tap and the back key\n"
        "2 down 1 -3\n"
        "3 move 4 5   # comments may follow\n"
        "4 up 4 5\n"
        "6 tap Button\n"
        "9 key escape\n"
        "9 tap Nowhere\n",
        "script.txt");
    LogCapture log;
    for (int i = 0; i < 10; ++i) {
        script.Feed(*world_);
        Frames(1);
    }
    EXPECT_THAT(probe->seen,
                ::testing::ElementsAre("down(1,-3)", "up(4,5)", "down(2,0)", "up(2,0)", "back"));
    EXPECT_TRUE(log.Contains("script.txt:7: tap: no active UI widget at \"Nowhere\""));
    Vector3 screen = Camera::main()->WorldToScreenPoint({2, 0, 0});
    EXPECT_FLOAT_EQ(screen.x, 180);
    EXPECT_FLOAT_EQ(screen.y, 320);
    EXPECT_FLOAT_EQ(Camera::main()->ScreenToWorldPoint({360, 640, 10}).y, 10);
}

// A finger cannot leave the screen, whatever a script or a dragged-out mouse says.
TEST_F(EngineTest, PointerPositionsStayOnTheScreen) {
    GameObject* cam = Make("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({2, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 10;  // x from -3.625 to 7.625
    auto* probe = MakeWith<PointerProbe>("Probe");
    InputScript script = InputScript::Parse(
        "1 down 1e6 -1e6\n"
        "2 up nan 3\n"
        "3 down -inf inf\n"
        "4 up 1 nan\n",
        "far.txt");
    for (int i = 0; i < 5; ++i) {
        script.Feed(*world_);
        Frames(1);
    }
    EXPECT_THAT(probe->seen,
                ::testing::ElementsAre("down(8,-10)", "up(8,3)", "down(-4,10)", "up(1,10)"));
    Input& input = world_->input();
    input.PointerMove({std::nanf(""), -5});
    EXPECT_EQ(input.pointerPosition().x, 148) << "the last x: world 1, 32 pixels a unit";
    EXPECT_EQ(input.pointerPosition().y, 0);
}

TEST(InputScriptErrors, NameTheLineAndColumn) {
    struct Case {
        const char* text;
        int line;
        int column;
        const char* reason;
    };
    for (Case c : {Case{"1 down 0 0\nx down 1 1\n", 2, 1, "frame number"},
                   Case{"0 down 1 1\n", 1, 1, "frame number"},
                   Case{"5 jump 1 1\n", 1, 3, "unknown event \"jump\""},
                   Case{"5 down 1\n", 1, 3, "takes X and Y"},
                   Case{"5 down 1 y\n", 1, 10, "expected a number"},
                   Case{"  7 key space\n", 1, 5, "the only key"},
                   Case{"7 tap\n", 1, 3, "tap takes the path"},
                   Case{"7 focus-lost now\n", 1, 14, "takes nothing more"},
                   Case{"7 resize 720\n", 1, 3, "a width and a height"},
                   Case{"7 resize 720 0\n", 1, 14, "from 1 to 4096"},
                   Case{"7 resize 99999 640\n", 1, 10, "from 1 to 4096"},
                   Case{"7 resize 7.5 640\n", 1, 10, "whole number of pixels"}}) {
        try {
            InputScript::Parse(c.text, "in.txt");
            ADD_FAILURE() << c.text;
        } catch (const LoadError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_EQ(e.column(), c.column) << c.text;
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace pomki::test
