/*
 * Builds small UI scenes in a test world, plays pointer input into them and reads back what lies
 * where. The constructor gives the world its event system, the Make helpers add canvases, rects
 * and images, and each pointer helper feeds one input and then runs a frame, so its effect can be
 * checked as soon as the call returns.
 */
#include "engine/ui/ui_test_world.h"
#include "platform/core/registry.h"

namespace pomki::test {

POMKI_REGISTER(UiProbe);

void UiProbe::Describe(ClassBuilder<UiProbe>& c) {
    c.Method("Note", &UiProbe::Note)
        .Method("Flag", &UiProbe::Flag)
        .Method("Level", &UiProbe::Level)
        .Method("Ping", &UiProbe::Ping);
}

UiTest::UiTest() : WorldTest(POMKI_TEST_DATA_DIR "/ui") {
    // The world owns the system; the pointer kept here is good only as long as that world is.
    events_ = world_->AddSystem(std::make_unique<EventSystem>(*world_));
}

Canvas* UiTest::MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* o = world_->CreateObject(name);
    o->AddComponent<CanvasScaler>();
    auto* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

GameObject* UiTest::MakeRect(const std::string& name, GameObject* parent, Vector2 position,
                             Vector2 size, Vector2 anchorMin, Vector2 anchorMax) {
    GameObject* o = world_->CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return o;
}

UIImage* UiTest::MakeImage(const std::string& name, GameObject* parent, Vector2 position,
                           Vector2 size) {
    return MakeRect(name, parent, position, size)->AddComponent<UIImage>();
}

void UiTest::Down(Vector2 at) {
    world_->input().PointerDown(at);
    Frames(1);
}

void UiTest::MoveTo(Vector2 at) {
    world_->input().PointerMove(at);
    Frames(1);
}

void UiTest::Up(Vector2 at) {
    world_->input().PointerUp(at);
    Frames(1);
}

void UiTest::Tap(Vector2 at) {
    // Each call runs its own frame, so press and release fall in different frames and a tap takes
    // two.
    Down(at);
    Up(at);
}

std::vector<std::string> UiTest::HitsAt(Vector2 at) {
    std::vector<RaycastResult> hits;
    events_->RaycastAll(at, hits);
    std::vector<std::string> names;
    // A hit without an object still gets an entry, so the names keep the count and order of the
    // raycast.
    for (const auto& h : hits) names.push_back(h.gameObject ? h.gameObject->name() : "(gone)");
    return names;
}

Rect UiTest::ScreenRectOf(GameObject* object) {
    std::optional<UiSpace> space = UiSpace::Of(*object);
    // An object without a UI space gives an empty rect instead of stopping the test.
    return space ? space->ScreenBounds() : Rect{};
}

}  // namespace pomki::test
