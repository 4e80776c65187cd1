#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "platform/camera/camera.h"
#include "platform/graphics/render_system.h"
#include "platform/render/color.h"
#include "platform/render/image.h"
#include "support/world_fixture.h"

namespace pomki {
inline std::ostream& operator<<(std::ostream& out, const Rgba8& c) {
    return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
               << ")";
}
inline void PrintTo(const Image& image, std::ostream* out) {
    *out << image.width << " x " << image.height << " image";
}
}  // namespace pomki

namespace pomki::test {

// The graphics tests' own content folder (shaders, sorting layers, textures, scenes).
std::filesystem::path GraphicsContent();

// A world over the graphics test content drawn headless at 360 x 640. Cameras made here show
// half-height 10, so one world unit is 32 pixels and the world origin is pixel (180, 320).
class RenderTest : public WorldTest {
  protected:
    RenderTest();

    GameObject* Object(const std::string& name, Vector3 position = {},
                       GameObject* parent = nullptr);
    template <class T>
    T* Add(const std::string& name, Vector3 position = {}) {
        return Object(name, position)->AddComponent<T>();
    }
    Camera* MakeCamera(const std::string& name, Color background, float depth = 0);

    // Runs one frame and returns what it drew.
    Image Frame();
    // The pixel under a world point of a camera at the origin with half-height 10.
    static Rgba8 AtWorld(const Image& image, float x, float y);

    RenderSystem* render_ = nullptr;  // owned by the world
};

// 8-bit forms of the colours tests author.
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Color kSky{0.2f, 0.4f, 0.6f, 1};  // the test cameras' background
constexpr Rgba8 kSky8{51, 102, 153, 255};

}  // namespace pomki::test
