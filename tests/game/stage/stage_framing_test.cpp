#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/stage/stage_fixture.h"
#include "gimmicks/mechanics/cannon.h"
#include "goals/goal_point.h"
#include "goals/goal_point_duration.h"
#include "options/camera_aspect_changer.h"
#include "platform/camera/camera.h"
#include "platform/graphics/renderer.h"
#include "platform/ui/ui_space.h"

namespace pomki::test {
namespace {

// What a player must see of a stage at a glance, on every screen the game is
// played on: Pomki, the goal, the cannon and the hint's dots lie inside the
// camera's view and not under the HUD's timer, power gauge or buttons.
struct ScreenShape {
    const char* name;
    int width;
    int height;
    bool fitted;  // the camera fitted to the screen's shape, as a phone build does
};

constexpr ScreenShape kScreens[] = {
    {"window 360x640", 360, 640, false},
    {"phone 1080x1920", 1080, 1920, true},
    {"phone 1080x2340", 1080, 2340, true},
};

// Art may touch the edge by this much (world units) before it counts as cut off.
constexpr float kEdgeSlack = 0.05f;

std::vector<std::string> StageScenes() {
    std::ifstream in(std::filesystem::path(POMKI_CONTENT_DIR) / "StageSetting" /
                     "SceneNameMapping.yaml");
    std::vector<std::string> scenes;
    std::string line;
    const std::string item = "  - ";
    while (std::getline(in, line))
        if (line.rfind(item, 0) == 0) scenes.push_back(line.substr(item.size()));
    return scenes;
}

struct Mark {
    std::string what;  // the object's path, for the failure message
    Vector2 at;
};

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// The drawn parts of `object`: itself and its descendants that carry a renderer
// (the hint's dots count while hidden, as they show once the hint is given).
void AddDrawnParts(GameObject& object, bool activeOnly, std::vector<Mark>& marks) {
    if (activeOnly && !object.activeSelf()) return;
    if (object.GetComponent<Renderer>())
        marks.push_back({PathOf(object), object.transform().position().xy()});
    for (GameObject* child : object.children()) AddDrawnParts(*child, activeOnly, marks);
}

class StageFramingTest : public StageTest, public ::testing::WithParamInterface<std::string> {
  protected:
    std::vector<Mark> ImportantParts() {
        std::vector<Mark> marks;
        // Pomki's bones carry the tag; its body is drawn around them.
        for (GameObject* bone : world_->FindAllWithTag("Pomki"))
            marks.push_back({PathOf(*bone), bone->transform().position().xy()});
        for (GoalPoint* goal : world_->FindObjectsOfType<GoalPoint>())
            AddDrawnParts(*goal->gameObject(), true, marks);
        for (GoalPointDuration* goal : world_->FindObjectsOfType<GoalPointDuration>())
            AddDrawnParts(*goal->gameObject(), true, marks);
        for (Cannon* cannon : world_->FindObjectsOfType<Cannon>())
            AddDrawnParts(*cannon->gameObject(), true, marks);
        if (GameManager* manager = gm(); manager && manager->dotLine)
            AddDrawnParts(*manager->dotLine, false, marks);
        return marks;
    }
    // The HUD's pieces a player reads or taps, as screen rects.
    std::vector<std::pair<std::string, Rect>> HudRects() {
        std::vector<std::pair<std::string, Rect>> rects;
        for (const char* path : {"HUD/Canvas/Timer", "HUD/Canvas/PowerGauge",
                                 "BtnHINT/Canvas/Button", "BtnRetry/Canvas/Button"}) {
            GameObject* widget = world_->Find(path);
            if (!widget || !widget->activeInHierarchy()) continue;
            if (std::optional<UiSpace> space = UiSpace::Of(*widget))
                rects.emplace_back(path, space->ScreenBounds());
        }
        return rects;
    }
};

TEST_P(StageFramingTest, WhatMattersIsOnScreenAndClearOfTheHud) {
    ASSERT_TRUE(Load(GetParam()));
    world_->Frame(1.0 / 60.0);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const float authoredSize = camera->orthographicSize;
    const std::vector<Mark> marks = ImportantParts();
    if (marks.empty()) GTEST_SKIP() << GetParam() << " is a starter scene: nothing placed yet";

    for (const ScreenShape& screen : kScreens) {
        world_->SetScreenSize(screen.width, screen.height);
        camera->orthographicSize = authoredSize;
        if (screen.fitted) {
            auto* fitter = camera->gameObject()->AddComponent<CameraAspectChanger>();
            fitter->setSize();
        }
        const Vector3 eye = camera->transform().position();
        const float halfHeight = camera->orthographicSize + kEdgeSlack;
        const float halfWidth = camera->orthographicSize * camera->aspect() + kEdgeSlack;
        const std::vector<std::pair<std::string, Rect>> hud = HudRects();
        for (const Mark& mark : marks) {
            EXPECT_LE(std::abs(mark.at.x - eye.x), halfWidth)
                << GetParam() << " on the " << screen.name << ": " << mark.what << " at x "
                << mark.at.x << " is off the side";
            EXPECT_LE(std::abs(mark.at.y - eye.y), halfHeight)
                << GetParam() << " on the " << screen.name << ": " << mark.what << " at y "
                << mark.at.y << " is off the top or bottom";
            const Vector3 p = camera->WorldToScreenPoint({mark.at.x, mark.at.y, 0});
            for (const auto& [path, r] : hud) {
                const bool under = p.x > r.x && p.x < r.x + r.w && p.y > r.y && p.y < r.y + r.h;
                EXPECT_FALSE(under) << GetParam() << " on the " << screen.name << ": " << mark.what
                                    << " lies under " << path;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, StageFramingTest, ::testing::ValuesIn(StageScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace pomki::test
