#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/system.h"
#include "platform/core/tracked.h"
#include "platform/ui/pointer_handlers.h"

namespace pomki {
class Component;
class GameObject;
class World;

class Canvas;
class Graphic;

// One widget under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    Vector2 screenPosition;
    int depth = 0;  // 0 for the topmost
};

// Takes the primary pointer to the UI at the start of every frame: finds the
// topmost widget under it, presses it, clicks it when released over the
// widget it went down on, drags sliders and scroll views. It also answers
// whether a screen point is over the UI (the line input draws only off it).
//
// Topmost: overlay canvases over camera canvases, camera canvases in their
// cameras' depth order; then higher sorting order; then the canvas enabled
// later; within a canvas the later in hierarchy order (as they draw).
class EventSystem : public System {
  public:
    explicit EventSystem(World& world) : world_(world) {}

    // The current world's, or null.
    static EventSystem* current();

    // Screen pixels the pointer moves from the press before a drag starts.
    float dragThreshold = 10;

    // Every raycast target under the point, topmost first: an active, enabled
    // graphic with `raycastTarget` set, containing the point inside its
    // masks.
    void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) const;
    // The pointer is over a raycast target now.
    bool IsPointerOverGameObject() const;

    // The topmost object under the pointer while it is held; null otherwise.
    GameObject* pointerOver() const { return over_.get(); }

    void BeginFrame() override;
    void SceneUnloading() override { Reset(); }

  private:
    GameObject* TopAt(Vector2 screen) const;
    void Press(Vector2 at);
    void Move(Vector2 at);
    void Release(Vector2 at);
    void BeginDrag(const PointerEventData& event);
    void Reset();

    World& world_;
    bool tracking_ = false;  // the pointer went down and is not yet up
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Vector2 pressPosition_;
    Vector2 lastPosition_;
    Ref<GameObject> over_;
    Ref<Component> pressHandler_;
    Ref<Component> dragHandler_;
};

}  // namespace pomki
