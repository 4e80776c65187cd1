/*
 * Checks how rotations combine between a parent and its child when the child looks at a point or
 * is turned by Euler angles. The arm is a child of a turned body in both tests, so a mix-up of
 * local and world angles shows up as a wrong direction.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/engine_fixture.h"

namespace pomki::test {
namespace {

class TransformTest : public EngineTest {};

TEST_F(TransformTest, LookAtPointsTheForwardAxisAtTheTargetUnderATurnedParent) {
    GameObject* body = Make("Body");
    body->transform().SetPosition({1, 1, 0});
    body->transform().SetLocalEulerAngles({0, 0, 30});
    body->transform().SetLocalScale({2, 0.5f, 1});
    GameObject* arm = Make("Arm", body);
    // The parent's scale doubles this offset to (1, 0), its 30 degree turn makes it about (0.87,
    // 0.5), and its position puts the arm near (1.87, 1.5).
    arm->transform().SetLocalPosition({0.5f, 0, 0});
    arm->transform().SetLocalEulerAngles({10, 20, 75});

    struct Case {
        Vector3 target;
    };
    for (Case c : {Case{{5, 2, 0}}, Case{{-3, -4, 1}}, Case{{1, 9, 0}}}) {
        arm->transform().LookAt(c.target);
        const Vector3 from = arm->transform().position();
        // The direction is taken in the plane only, so the depth of the second target plays no
        // part.
        const Vector2 want = Vector2{c.target.x - from.x, c.target.y - from.y}.normalized();
        const Vector2 forward = arm->transform().right();
        EXPECT_NEAR(forward.x, want.x, 1e-5f);
        EXPECT_NEAR(forward.y, want.y, 1e-5f);
        EXPECT_NEAR(arm->transform().eulerAngles().x, 0, 1e-5f) << "a look replaces the rotation";
        EXPECT_NEAR(arm->transform().eulerAngles().y, 0, 1e-5f);
    }
    const Vector3 kept = arm->transform().localEulerAngles();
    arm->transform().LookAt(arm->transform().position());
    EXPECT_EQ(arm->transform().localEulerAngles(), kept) << "no direction to look in";
}

TEST_F(TransformTest, RotateByEulerAnglesTurnsInTheObjectsOwnFrame) {
    GameObject* body = Make("Body");
    body->transform().SetLocalEulerAngles({0, 0, 40});
    GameObject* arm = Make("Arm", body);
    arm->transform().SetLocalEulerAngles({0, 0, 20});
    const uint64_t before = arm->transform().version();
    arm->transform().Rotate(Vector3{5, 0, -90});
    // The angles add up axis by axis: 20 - 90 = -70 in the local frame, and the parent's 40 makes
    // that -30 in the world. The up axis is 90 degrees further on, at 60.
    EXPECT_EQ(arm->transform().localEulerAngles(), (Vector3{5, 0, -70}));
    EXPECT_NEAR(arm->transform().rotationZ(), -30, 1e-5f);
    // The up axis now points where the right axis pointed before the quarter turn back.
    const Vector2 up = arm->transform().up();
    EXPECT_NEAR(up.x, std::cos(60 * mathf::kDeg2Rad), 1e-5f);
    EXPECT_NEAR(up.y, std::sin(60 * mathf::kDeg2Rad), 1e-5f);
    EXPECT_GT(arm->transform().version(), before);
}

}  // namespace
}  // namespace pomki::test
