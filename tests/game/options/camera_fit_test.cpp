/*
 * Checks the two components that set orthographic camera sizes. CameraAspectChanger is run over
 * several screen resolutions and must keep the visible width constant by changing the height.
 * CameraSizeChanger turns one zoom number into two camera sizes and an object scale.
 */
#include <gtest/gtest.h>

#include "options/camera_aspect_changer.h"
#include "options/camera_size_changer.h"
#include "support/world_fixture.h"

namespace pomki::test {
namespace {

class CameraFitTest : public WorldTest {
  protected:
    Camera* MakeCamera(const char* name, const char* tag) {
        GameObject* o = world_->CreateObject(name);
        o->SetTag(tag);
        return o->AddComponent<Camera>();
    }
};

TEST_F(CameraFitTest, TheMainCameraKeepsTheDesignWidth) {
    Camera* cam = MakeCamera("Main Camera", "MainCamera");
    // The camera is made first because the component must find it while being added; the test
    // never assigns mainCam.
    auto* fit = world_->CreateObject("Fit")->AddComponent<CameraAspectChanger>();
    ASSERT_EQ(fit->mainCam, cam);
    struct Case {
        int width, height;
        float halfHeight;
    };
    // Half the width stays 5.625 units: 10 * 1080 / 1920. At 1080 x 2340 the half height is
    // therefore 5.625 * 2340 / 1080 = 12.1875.
    for (Case c : {Case{1080, 1920, 10}, Case{1080, 2340, 12.1875f}, Case{1536, 2048, 7.5f},
                   Case{360, 640, 10}}) {
        Screen::SetResolution(c.width, c.height);
        fit->setSize();
        EXPECT_FLOAT_EQ(cam->orthographicSize, c.halfHeight) << c.width << " x " << c.height;
    }
}

TEST_F(CameraFitTest, ZoomSetsBothCamerasAndTheScaledObject) {
    auto* zoom = world_->CreateObject("Zoom")->AddComponent<CameraSizeChanger>();
    zoom->mainCam = MakeCamera("Main Camera", "MainCamera");
    zoom->effectCam = MakeCamera("Effect Camera", "Untagged");
    zoom->MWTFC = world_->CreateObject("MWTFC");
    // The factors are 10, 20 and 40, with z left at 1.
    zoom->SetSize(1.5f);
    EXPECT_FLOAT_EQ(zoom->mainCam->orthographicSize, 15);
    EXPECT_FLOAT_EQ(zoom->effectCam->orthographicSize, 30);
    Vector3 s = zoom->MWTFC->transform().localScale();
    EXPECT_FLOAT_EQ(s.x, 60);
    EXPECT_FLOAT_EQ(s.y, 60);
    EXPECT_FLOAT_EQ(s.z, 1);
    zoom->size = 0.5f;
    // Without an argument the size field is used.
    zoom->SetSize();
    EXPECT_FLOAT_EQ(zoom->mainCam->orthographicSize, 5);
    EXPECT_FLOAT_EQ(zoom->effectCam->orthographicSize, 10);
    EXPECT_FLOAT_EQ(zoom->MWTFC->transform().localScale().x, 20);
}

}  // namespace
}  // namespace pomki::test
