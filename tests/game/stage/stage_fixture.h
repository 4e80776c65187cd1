#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "platform/core/registry.h"
#include "platform/core/system_registry.h"
#include "platform/graphics/render_system.h"
#include "platform/input/input_script.h"
#include "support/world_fixture.h"

namespace pomki::test {

// A world over the game's real content with every platform system, headless,
// the way the runner plays a stage with --no-render: nothing is drawn unless a
// test that looks at pixels (or files made of them) asks with SetDrawing(true).
class StageTest : public WorldTest {
  protected:
    StageTest() : WorldTest(POMKI_CONTENT_DIR) { MakeSystems(); }

    bool Load(const std::string& scene) { return world_->LoadSceneNow(scene); }
    // The game closed and started again over the same store, with fresh systems.
    void RestartGame() {
        Restart();
        MakeSystems();
    }
    void SetDrawing(bool on) {
        drawing_ = on;
        if (RenderSystem* render = RenderSystem::Of(world_.get())) render->SetDrawing(on);
    }
    GameManager* gm() { return GameManager::Instance(); }

    // Runs `frames` frames feeding events given at frames counted from now
    // (1 = the next frame), e.g. {1, "down 0 0"}.
    void Play(const std::vector<std::pair<int, std::string>>& events, int frames) {
        std::string text;
        int64_t base = world_->frameCount();
        for (const auto& [frame, event] : events)
            text += std::to_string(base + frame) + " " + event + "\n";
        InputScript script = InputScript::Parse(text, "test-input");
        for (int i = 0; i < frames; ++i) {
            script.Feed(*world_);
            world_->Frame(1.0 / 60.0);
        }
    }
    // A stroke from (x0, y0) to (x1, y1) in `steps` moves, released after.
    static std::vector<std::pair<int, std::string>> Stroke(float x0, float y0, float x1, float y1,
                                                           int steps) {
        std::vector<std::pair<int, std::string>> ev;
        ev.push_back({1, "down " + std::to_string(x0) + " " + std::to_string(y0)});
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / steps;
            ev.push_back({1 + i, "move " + std::to_string(x0 + (x1 - x0) * t) + " " +
                                     std::to_string(y0 + (y1 - y0) * t)});
        }
        ev.push_back({2 + steps, "up " + std::to_string(x1) + " " + std::to_string(y1)});
        return ev;
    }

  private:
    void MakeSystems() {
        SystemRegistry::CreateAll(*world_, PlatformOptions{});
        SetDrawing(drawing_);
    }

    bool drawing_ = false;
};

}  // namespace pomki::test
