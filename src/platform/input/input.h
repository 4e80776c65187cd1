#pragma once

#include "platform/core/math.h"

namespace pomki {

// The primary pointer (left mouse button or first touch) and the back key,
// as seen during one frame. Positions are screen pixels, origin bottom left.
// The window, the scripted input of the runner and tests all feed it through
// the same calls, so game code cannot tell them apart.
class Input {
  public:
    // Clears the per-frame edges; the world calls it at the end of each frame,
    // so events fed before a frame are seen by exactly that frame.
    void EndFrame();

    // A finger cannot leave the screen: positions are clamped to it (a
    // mouse dragged out of the window, a script's far-off point), and a
    // coordinate that is not a number keeps the last one.
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);
    void SetScreenSize(float width, float height);
    void BackKeyDown();
    // Takes this frame's presses, releases and back key away from everything that reads input
    // after the caller (a full-screen ad over the game): nothing below starts or clicks. Whether
    // the pointer is held stays true to the finger.
    void Swallow();

    bool pointerPressedThisFrame() const { return pressed_; }
    bool pointerReleasedThisFrame() const { return released_; }
    bool pointerHeld() const { return held_; }
    Vector2 pointerPosition() const { return position_; }
    bool backKeyPressedThisFrame() const { return back_; }

    // Game-facing statics over the current world's input.
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static bool GetMouseButton(int button = 0);
    static Vector3 mousePosition();
    static bool GetBackKeyDown();

  private:
    Vector2 OnScreen(Vector2 screen) const;

    Vector2 screenSize_{360, 640};
    bool pressed_ = false;
    bool released_ = false;
    bool held_ = false;
    bool back_ = false;
    Vector2 position_{};
};

}  // namespace pomki
