/*
 * Turns a mouse drag into a plate. Update records the press and release points in screen space,
 * Create checks length and cost and places the copy, and ReduceHP then charges the slider. The two
 * share `distance`, which Create sets in world units.
 */
#include "gimmicks/plates/create_plate.h"

#include <cmath>
#include <vector>

#include "core/game_manager.h"
#include "platform/camera/camera.h"
#include "platform/core/registry.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"

namespace pomki {

POMKI_REGISTER(CreatePlate);

void CreatePlate::Describe(ClassBuilder<CreatePlate>& c) {
    c.Field("plate", &CreatePlate::plate)
        .Field("hpUsingRatio", &CreatePlate::hpUsingRatio)
        .Field("minDistance", &CreatePlate::minDistance)
        .Field("distance", &CreatePlate::distance)
        .Field("downMousePos", &CreatePlate::downMousePos)
        .Field("upMousePos", &CreatePlate::upMousePos);
}

void CreatePlate::Start() {
    cam = Camera::main();
    // Without this slider Create refuses every drag.
    if (GameObject* power = GameObject::Find(kSliderObjectName))
        _slider = power->GetComponent<Slider>();
}

bool CreatePlate::PressedOnUI(Vector3 screen) {
    EventSystem* events = EventSystem::current();
    if (!events) return false;
    std::vector<RaycastResult> hits;
    events->RaycastAll(screen.xy(), hits);
    return !hits.empty();
}

void CreatePlate::Update() {
    if (Input::GetMouseButtonDown(0)) {
        // A press on a widget also clears the flag, so its release is ignored.
        pressed_ = !PressedOnUI(Input::mousePosition());
        if (pressed_) downMousePos = Input::mousePosition();
    }
    if (!Input::GetMouseButtonUp(0) || !pressed_) return;
    // Only a release that ends this tool's own press makes a plate: a press
    // made while the other tool was chosen, or on a widget, does not.
    pressed_ = false;
    upMousePos = Input::mousePosition();
    if (!Create()) return;
    // Must follow a successful Create, which has just set the `distance` charged here.
    ReduceHP();
    // Called for every plate made, not just the first.
    if (GameManager* gm = GameManager::Instance()) gm->GameStart();
}

bool CreatePlate::Create() {
    const Camera* c = cam.get();
    Slider* slider = _slider.get();
    if (!plate || !c || !slider) return false;
    Vector3 up = c->ScreenToWorldPoint(upMousePos);
    Vector3 down = c->ScreenToWorldPoint(downMousePos);
    distance = Vector2::Distance(down.xy(), up.xy());
    // Written as a negation so that a NaN distance is refused too.
    if (!(distance >= minDistance)) return false;
    // The slider must hold more than the cost: at a ratio of 2, a drag of 3 units costs 6, and a
    // slider at exactly 6 is refused.
    if (slider->value() <= hpUsingRatio * distance) return false;

    Vector2 s = (upMousePos - downMousePos).xy();
    float along = s.magnitude();
    // The clamp keeps rounding from pushing the ratio outside acos's domain, and a zero-length
    // screen drag gets angle 0.
    float a = along > 0 ? std::acos(mathf::Clamp(s.x / along, -1, 1)) * mathf::kRad2Deg : 0;
    // acos only covers 0 to 180 degrees, so the sign of y picks the half: a drag of (-1, -1) gives
    // 135, turned into -135.
    float sign = s.y < 0 ? -1.0f : 1.0f;
    Vector3 m = down + (up - down) * 0.5f;
    GameObject* made = GameObject::Instantiate(*plate, {m.x, m.y, 0}, sign * a);
    if (!made) return false;
    // The copy takes the drag's size; the template stays as authored.
    made->transform().SetLocalScale({distance, kPlateThickness, kPlateDepth});
    return true;
}

void CreatePlate::ReduceHP() {
    if (Slider* slider = _slider.get()) slider->SetValue(slider->value() - hpUsingRatio * distance);
}

}  // namespace pomki
