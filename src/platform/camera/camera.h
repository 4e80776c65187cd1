#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace pomki {

// An orthographic 2D camera looking down -z at the world. It shows
// `orthographicSize` units above and below its position and as much across
// as the screen's aspect allows. Screen points are pixels with the origin at
// the bottom left; their z is the distance in front of the camera.
class Camera : public Component {
    POMKI_COMPONENT(Camera, Component)
  public:
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float depth = -1;  // cameras draw in ascending depth

    // The first enabled camera on an active object tagged "MainCamera".
    static Camera* main();

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    float aspect() const;

    static void Describe(ClassBuilder<Camera>& c);
};

// Size of the screen the game draws to, in pixels.
class Screen {
  public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
};

}  // namespace pomki
