/*
 * Replays a short text script of pointer and key events in a running world and compares what a
 * component reads through Input and the main camera with the numbers in the script. The script is
 * fed before the frame that should see its events, and the probe's list holds the results in
 * order. Parsing errors are tested apart from the world, by the line, column and reason they
 * carry.
 */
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
        auto at = [&] {
            return "(" + std::to_string(int(std::lround(p.x))) + "," +
                   std::to_string(int(std::lround(p.y))) + ")";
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
    // Half the view's height in world units: the 640 pixel high screen shows 20 units, so its top
    // edge lies at y = 10. The screen's middle (180, 320) is the camera's own place (2, 0), which
    // is why a tap on FakeWidget is seen at (2,0).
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
        // Comes before the frame so that the frame's Update can already read the events. Ten turns
        // go past the last event, at frame 9.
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

TEST(InputScriptErrors, NameTheLineAndColumn) {
    struct Case {
        const char* text;
        int line;
        int column;
        const char* reason;
    };
    // Columns count from 1, leading blanks included. A missing argument is blamed on the event
    // word (column 3 in "5 down 1"), a malformed one on itself (column 10 in "5 down 1 y").
    for (Case c : {Case{"1 down 0 0\nx down 1 1\n", 2, 1, "frame number"},
                   Case{"0 down 1 1\n", 1, 1, "frame number"},
                   Case{"5 jump 1 1\n", 1, 3, "unknown event \"jump\""},
                   Case{"5 down 1\n", 1, 3, "takes X and Y"},
                   Case{"5 down 1 y\n", 1, 10, "expected a number"},
                   Case{"  7 key space\n", 1, 5, "the only key"},
                   Case{"7 tap\n", 1, 3, "tap takes the path"}}) {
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
