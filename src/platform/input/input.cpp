/*
 * Turns pointer and key events into per-frame edge flags, a held state and a clamped position.
 * Events set the flags and EndFrame or Swallow clears them, while held_ outlasts both until
 * PointerUp. The static getters read the same state from the current world.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"

namespace pomki {

void Input::SetScreenSize(float width, float height) {
    screenSize_ = Vector2(std::max(width, 0.0f), std::max(height, 0.0f));
}

Vector2 Input::OnScreen(Vector2 screen) const {
    auto axis = [](float v, float last, float size) {
        // The NaN test comes first: comparisons with NaN are false, so std::clamp would hand it
        // straight back.
        return std::isnan(v) ? last : std::clamp(v, 0.0f, size);
    };
    return Vector2(axis(screen.x, position_.x, screenSize_.x),
                   axis(screen.y, position_.y, screenSize_.y));
}

void Input::EndFrame() {
    pressed_ = false;
    released_ = false;
    back_ = false;
}

void Input::PointerDown(Vector2 screen) {
    pressed_ = true;
    held_ = true;
    position_ = OnScreen(screen);
}

void Input::PointerMove(Vector2 screen) {
    position_ = OnScreen(screen);
}

void Input::PointerUp(Vector2 screen) {
    // A release counts only while the pointer is held, so a second PointerUp in a row raises no
    // new edge.
    if (held_) released_ = true;
    held_ = false;
    position_ = OnScreen(screen);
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
