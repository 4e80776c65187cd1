// The game's own scenes drawn as a window draws them: frames that change nothing left undone,
// frames that change a little (the character breathing, a rope swinging, a stroke growing)
// drawn only where they change. Every frame the target must hold exactly what drawing the whole
// frame gives, and a stage at rest must leave most of its pixels alone.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "stage_fixture.h"

namespace pomki::test {
namespace {

class WindowFramesTest : public StageTest {};

TEST_F(WindowFramesTest, EveryFrameHoldsWhatDrawingItWholeGives) {
    struct Case {
        const char* scene;
        const char* solution;  // played for its strokes; none: at rest
        int frames;
        bool mostlyInPart;  // at rest past its fade-in: most frames drawn only in part
    };
    for (Case c : {Case{"stage_1", "stage_1", 150, false}, Case{"stage_1", nullptr, 150, true},
                   Case{"stage_4", nullptr, 60, false}, Case{"Home", nullptr, 90, false},
                   Case{"StageSelect", nullptr, 40, false}}) {
        ASSERT_TRUE(Load(c.scene)) << c.scene;
        SetDrawing(true);
        RenderSystem* render = RenderSystem::Of(world_.get());
        render->SetKeepUnchangedFrames(true);
        std::string text;
        if (c.solution) {
            std::ifstream in(std::string(POMKI_CONTENT_DIR) + "/solutions/" + c.solution + ".txt");
            std::stringstream all;
            all << in.rdbuf();
            text = all.str();
        }
        InputScript script = InputScript::Parse(text, "solution");
        int parts = 0, whole = 0, undone = 0;
        for (int i = 0; i < c.frames; ++i) {
            script.Feed(*world_);
            world_->Frame(1.0 / 60.0);
            const Image kept = render->ReadFrame();
            if (!render->drewFrame()) {
                ++undone;
            } else if (render->drawnArea().w < render->target()->width()) {
                ++parts;
            } else {
                ++whole;
            }
            render->Repaint();
            render->Render();
            ASSERT_EQ(kept, render->ReadFrame()) << c.scene << " frame " << world_->frameCount();
        }
        // The character breathes and the rope swings: drawn in part, not whole.
        if (c.mostlyInPart) {
            EXPECT_GT(parts, c.frames / 2) << c.scene;
        }
        RecordProperty(c.scene, std::to_string(parts) + " in part, " + std::to_string(whole) +
                                    " whole, " + std::to_string(undone) + " undone");
    }
}

}  // namespace
}  // namespace pomki::test
