#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry_fwd.h"
#include "platform/render/affine.h"

namespace pomki {

// What a camera does to the picture before it draws its world.
enum class CameraClearFlags {
    Skybox = 1,      // drawn as its background colour: the game has no sky boxes
    SolidColor = 2,  // its background colour
    Depth = 3,       // keeps what earlier cameras drew (an effect camera over the main one)
    Nothing = 4,
};

template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::pair<const char*, CameraClearFlags> values[] = {
        {"Skybox", CameraClearFlags::Skybox},
        {"SolidColor", CameraClearFlags::SolidColor},
        {"Depth", CameraClearFlags::Depth},
        {"Nothing", CameraClearFlags::Nothing},
    };
};

// An orthographic 2D camera looking down -z at the world. It shows
// `orthographicSize` units above and below its position and as much across
// as the screen's aspect allows. Screen points are pixels with the origin at
// the bottom left; their z is the distance in front of the camera.
//
// Enabled cameras draw in ascending depth: each clears by its flags and draws
// the renderers on the layers of its culling mask.
class Camera : public Component {
    POMKI_COMPONENT(Camera, Component)
  public:
    float orthographicSize = 5;  // half-height in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float depth = -1;  // cameras draw in ascending depth
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    int cullingMask = -1;  // bit n: draws objects on layer n

    // The first enabled camera on an active object tagged "MainCamera".
    static Camera* main();

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    float aspect() const;

    bool DrawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(cullingMask) >> layer) & 1u;
    }
    bool ClearsColor() const {
        return clearFlags == CameraClearFlags::SolidColor || clearFlags == CameraClearFlags::Skybox;
    }
    // World (y up) to the pixels of a `width` x `height` picture (y down, origin top left) whose
    // top-left corner is at (`left`, `top`) of the target.
    Affine WorldToPixels(int width, int height, int left = 0, int top = 0) const;

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(ClassBuilder<Camera>& c);
};

// Size of the screen the game draws to, in pixels.
class Screen {
  public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
    // A resolution request as the game makes it at start; the runner opens the
    // window with it (a full-screen window asks the display for the rate).
    static void SetResolution(int width, int height, bool fullScreen, int preferredRefreshRate);
    static bool fullScreen();
    static int preferredRefreshRate();
};

}  // namespace pomki
