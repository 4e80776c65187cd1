#include "platform/input/input.h"

#include "platform/core/world.h"

namespace pomki {

void Input::EndFrame() {
    pressed_ = false;
    released_ = false;
    back_ = false;
}

void Input::PointerDown(Vector2 screen) {
    pressed_ = true;
    held_ = true;
    position_ = screen;
}

void Input::PointerMove(Vector2 screen) {
    position_ = screen;
}

void Input::PointerUp(Vector2 screen) {
    if (held_) released_ = true;
    held_ = false;
    position_ = screen;
}

void Input::Swallow() {
    pressed_ = false;
    released_ = false;
    back_ = false;
}

void Input::BackKeyDown() {
    back_ = true;
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && World::Get().input().pointerPressedThisFrame();
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && World::Get().input().pointerReleasedThisFrame();
}
bool Input::GetMouseButton(int button) {
    return button == 0 && World::Get().input().pointerHeld();
}
Vector3 Input::mousePosition() {
    return Vector3(World::Get().input().pointerPosition());
}
bool Input::GetBackKeyDown() {
    return World::Get().input().backKeyPressedThisFrame();
}

}  // namespace pomki
