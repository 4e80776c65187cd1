#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "support/world_fixture.h"

namespace pomki::test {

// Notes what the UI under test called on it.
class UiProbe : public Component {
    POMKI_COMPONENT(UiProbe, Component)
  public:
    std::vector<std::string> notes;
    void Note(const std::string& what) { notes.push_back(what); }
    void Flag(bool on) { notes.push_back(on ? "on" : "off"); }
    void Level(float v) { notes.push_back("level " + std::to_string(v)); }
    void Ping() { notes.push_back("ping"); }
    static void Describe(ClassBuilder<UiProbe>& c);
};

// A world over tests/data/ui with the UI's event system, on a 360 x 640
// screen unless a test resizes it.
class UiTest : public WorldTest {
  protected:
    UiTest();
    // The world goes first: its widgets may still ask for the event system.

    // A root overlay canvas fitted to the 360 x 640 reference.
    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0);
    // A UI object with a rect: centred anchors unless given.
    GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 position,
                         Vector2 size, Vector2 anchorMin = {0.5f, 0.5f},
                         Vector2 anchorMax = {0.5f, 0.5f});
    // MakeRect with a plain image on it.
    UIImage* MakeImage(const std::string& name, GameObject* parent, Vector2 position, Vector2 size);

    // The pointer as the window feeds it, one frame per call.
    void Down(Vector2 at);
    void MoveTo(Vector2 at);
    void Up(Vector2 at);
    // Down, then up a frame later, at one point.
    void Tap(Vector2 at);

    // The objects under a point, topmost first, by name.
    std::vector<std::string> HitsAt(Vector2 at);
    // Where an object's rect lies on the screen now (bounds when turned).
    Rect ScreenRectOf(GameObject* object);

    EventSystem* events_ = nullptr;  // owned by the world
};

}  // namespace pomki::test
