/*
 * Turns the pointer input of each frame into down, up, click and drag calls on UI components.
 * BeginFrame drives one gesture at a time: Press picks the handlers from the topmost object, Move
 * starts and feeds the drag, Release sends the up, the click and the end of the drag, and Reset
 * forgets it all. Hits come from RaycastAll, which goes through the canvases Canvas::Showing
 * returns. Handlers are kept between frames as Refs and looked up again before a call, because
 * callbacks may change the scene.
 */
#include "platform/ui/event_system.h"

#include "platform/core/registry.h"

#include <algorithm>

#include "platform/core/system_registry.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace pomki {
namespace {

// The first enabled component implementing H on `from` or above it.
template <class H>
Component* FindHandler(GameObject* from) {
    // The nearest object wins, and on one object the first matching component. It is returned as a
    // Component so that the caller can keep it in a Ref and compare its object.
    for (GameObject* o = from; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (c->retired() || !c->isActiveAndEnabled()) continue;
            if (dynamic_cast<H*>(c.get())) return c.get();
        }
    }
    return nullptr;
}

template <class H>
H* As(const Ref<Component>& handler) {
    // Gives null for an empty handler and also for one of another kind, such as a press handler
    // that takes clicks but no down events.
    return dynamic_cast<H*>(handler.get());
}

}  // namespace

POMKI_REGISTER_SYSTEM(EventSystem, 50, [](World& world, const PlatformOptions&) {
    return std::make_unique<EventSystem>(world);
});

EventSystem* EventSystem::current() {
    World* world = World::current();
    return world ? world->GetSystem<EventSystem>() : nullptr;
}

void EventSystem::RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) const {
    results.clear();
    std::vector<Canvas*> canvases = Canvas::Showing(world_);
    std::vector<RaycastResult> inCanvas;
    // Showing lists the canvases from bottom to top, so they are taken backwards, and each
    // canvas's own hits are reversed as well. The index in the joined list is then the depth.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        inCanvas.clear();
        UiSpace::Walk(*canvas, [&](GameObject& object, const UiSpace& space) {
            for (const auto& c : object.components()) {
                auto* graphic = dynamic_cast<Graphic*>(c.get());
                if (!graphic || graphic->retired() || !graphic->isActiveAndEnabled() ||
                    !graphic->raycastTarget) {
                    continue;
                }
                if (space.Contains(screenPosition)) {
                    inCanvas.push_back({&object, graphic, canvas, screenPosition, 0});
                }
            }
        });
        // Drawn later is on top.
        results.insert(results.end(), inCanvas.rbegin(), inCanvas.rend());
    }
    for (size_t i = 0; i < results.size(); ++i) results[i].depth = static_cast<int>(i);
}

bool EventSystem::IsPointerOverGameObject() const {
    return TopAt(world_.input().pointerPosition()) != nullptr;
}

GameObject* EventSystem::TopAt(Vector2 screen) const {
    std::vector<RaycastResult> hits;
    RaycastAll(screen, hits);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
}

void EventSystem::BeginFrame() {
    const Input& input = world_.input();
    Vector2 at = input.pointerPosition();
    if (input.pointerPressedThisFrame()) {
        if (tracking_) Release(lastPosition_);  // an up we never saw
        Press(at);
    }
    if (!tracking_) return;
    // A press and release within one frame runs Press, Move and Release in turn, so a quick tap
    // still clicks. Move goes first so that a drag gets its last step before it ends.
    if (input.pointerHeld() || input.pointerReleasedThisFrame()) Move(at);
    // A pointer that is no longer held ends the gesture even when no release was reported.
    if (input.pointerReleasedThisFrame() || !input.pointerHeld()) Release(at);
}

void EventSystem::Press(Vector2 at) {
    Reset();
    tracking_ = true;
    eligibleForClick_ = true;
    pressPosition_ = lastPosition_ = at;
    GameObject* top = TopAt(at);
    over_ = top;
    // The gesture is still tracked but has no handlers, so sliding onto a widget afterwards
    // neither presses nor drags it.
    if (!top) return;
    Component* press = FindHandler<PointerDownHandler>(top);
    // A widget that handles only clicks is remembered too, since Release clicks nothing without a
    // press handler.
    pressHandler_ = press ? press : FindHandler<PointerClickHandler>(top);
    dragHandler_ = FindHandler<DragHandler>(top);
    PointerEventData event{at, at, {}};
    if (auto* h = As<PointerDownHandler>(pressHandler_)) h->OnPointerDown(event);
    if (auto* d = As<DragHandler>(dragHandler_); d && d->dragsAtOnce()) BeginDrag(event);
}

void EventSystem::Move(Vector2 at) {
    // The delta needs the previous position, so it is taken before lastPosition_ is overwritten.
    PointerEventData event{at, pressPosition_, at - lastPosition_};
    lastPosition_ = at;
    // Only a pressed widget cares what is under the pointer (its pressed look).
    if (pressHandler_) over_ = TopAt(at);
    // Measured in a straight line from the press: with a threshold of 10, a move of (6, 8) is just
    // enough.
    if (!dragging_ && dragHandler_ && Vector2::Distance(at, pressPosition_) >= dragThreshold) {
        BeginDrag(event);
    }
    // The frame that starts a drag also sends its first OnDrag, with that frame's delta alone.
    // After two steps of 6 pixels the drag begins at 12, but the delta is 6.
    if (dragging_ && event.delta != Vector2{}) {
        if (auto* d = As<DragHandler>(dragHandler_)) d->OnDrag(event);
    }
}

void EventSystem::BeginDrag(const PointerEventData& event) {
    auto* drag = As<DragHandler>(dragHandler_);
    if (!drag) return;
    dragging_ = true;
    drag->OnBeginDrag(event);
    // A drag taken by another widget (the scroll view under a button) ends the press.
    if (pressHandler_ && pressHandler_->gameObject() != dragHandler_->gameObject()) {
        if (auto* h = As<PointerDownHandler>(pressHandler_)) h->OnPointerUp(event);
        // The up has been sent, so the handler is dropped to keep Release from sending another.
        pressHandler_.reset();
        eligibleForClick_ = false;
    }
}

void EventSystem::Release(Vector2 at) {
    PointerEventData event{at, pressPosition_, {}};
    if (pressHandler_) {
        // A copy, because OnPointerUp may lead to Reset, which empties the member. Reset also
        // clears eligibleForClick_, so no click follows then.
        Ref<Component> pressed = pressHandler_;
        if (auto* h = As<PointerDownHandler>(pressed)) h->OnPointerUp(event);
        // A click needs the release over the widget that went down.
        if (eligibleForClick_ && pressed) {
            Component* click = FindHandler<PointerClickHandler>(TopAt(at));
            // Objects are compared, not components, as one component may take the press and
            // another on the same object the click.
            if (click && click->gameObject() == pressed->gameObject()) {
                dynamic_cast<PointerClickHandler*>(click)->OnPointerClick(event);
            }
        }
    }
    if (dragging_) {
        if (auto* d = As<DragHandler>(dragHandler_)) d->OnEndDrag(event);
    }
    Reset();
}

void EventSystem::Reset() {
    tracking_ = dragging_ = eligibleForClick_ = false;
    over_.reset();
    pressHandler_.reset();
    dragHandler_.reset();
}

}  // namespace pomki
