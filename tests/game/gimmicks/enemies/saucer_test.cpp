/*
 * Flies a saucer built from scene text and checks each operation of its flight, first called by
 * hand and then in turn by the flight itself. GameStart shows the load and starts the animation;
 * WaitAndStart lets the load go, Liq_Start opens the spout and tyrano_on wakes the walking
 * machine. SetUp wires these three references in the scene, and the tests observe the results
 * through the crate's parent, the number of drops and the machine's wheel motors.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "game/gimmicks/gimmick_fixture.h"
#include "game/scene_text.h"
#include "gimmicks/enemies/stachoo_moving.h"
#include "gimmicks/enemies/ufo.h"
#include "gimmicks/liquids/liquid_emitter.h"
#include "gimmicks/liquids/liquid_names.h"
#include "platform/animation/animator.h"
#include "platform/physics2d/wheel_joint2d.h"

namespace pomki::test {
namespace {

// The saucer template as a stage places it: hovering at (1, 4) under an object
// of its own, carrying a crate, with its spout and a walking machine on the
// ground to wake.
class SaucerTest : public GimmickTest {
  protected:
    // The ground has to lie under the scene for the machine to stand on. The scene text sets the
    // saucer's references by path, so the names used there must match the objects declared in the
    // same text.
    void SetUp() override {
        GimmickTest::SetUp();
        Ground(-6);
        AddSceneText(*world_, R"(
objects:
  - name: Path
    position: [1, 4]
    children:
      - template: UFO
        set:
          ":UFO": {Payload: Path/UFO/Crate, _Liq: Path/UFO/Nozzle, tyrano: Machine}
        children:
          - name: Crate
            position: [0, -0.9]
            components:
              - {type: Rigidbody2D, mass: 2}
              - {type: BoxCollider2D, size: [0.6, 0.6]}
  - template: WalkingMachine
    name: Machine
    position: [-2, -5.2]
)");
        ufo = world_->Find("Path/UFO")->GetComponent<UFO>();
        crate = ufo->transform().Find("Crate")->gameObject();  // hidden: found below its saucer
        machine = world_->Find("Machine")->GetComponent<stachoo_moving>();
        nozzle = world_->Find("Path/UFO/Nozzle")->GetComponent<LiquidEmitter>();
    }

    int Drops() {
        int n = 0;
        // Adds one for each object whose name is that of a particle, so the count covers the drops
        // of the whole world and not just those of this nozzle.
        world_->ForEachObject([&](GameObject& o) { n += o.name() == LiquidName::PARTICLE; }, false);
        return n;
    }
    Vector3 SaucerAt() { return ufo->transform().position(); }

    UFO* ufo = nullptr;
    GameObject* crate = nullptr;
    stachoo_moving* machine = nullptr;
    LiquidEmitter* nozzle = nullptr;
};

TEST_F(SaucerTest, WaitsStillAndEmptyUntilPlay) {
    // Two seconds is about the time at which a flight under way would release its load and start
    // the spout, so a flight begun too early would show.
    Frames(120);
    EXPECT_FALSE(crate->activeSelf()) << "the load is hidden before play";
    EXPECT_FALSE(ufo->enemy_animator->enabled());
    EXPECT_EQ(SaucerAt(), Vector3(1, 4, 0)) << "no flight before play";
    EXPECT_EQ(Drops(), 0);
    EXPECT_FALSE(machine->wheel_1->useMotor());
}

TEST_F(SaucerTest, PlayShowsTheLoadAndFliesItAlong) {
    Frames(1);
    ufo->GameStart();
    EXPECT_TRUE(crate->activeSelf());
    EXPECT_TRUE(ufo->enemy_animator->enabled());
    Frames(30);
    EXPECT_NE(SaucerAt(), Vector3(1, 4, 0)) << "the flight bobs it";
    EXPECT_EQ(crate->parent(), ufo->gameObject()) << "still carried";
    // The crate hangs at y = -0.9 below the saucer in the scene text. Since the saucer bobs, the
    // distance between the two is compared and not the crate's height.
    EXPECT_NEAR(crate->transform().position().y - SaucerAt().y, -0.9f, 0.05f)
        << "it rides under the saucer instead of falling away";
    EXPECT_EQ(Drops(), 0) << "the spout waits for its event";
}

TEST_F(SaucerTest, TheReleaseLetsTheLoadFallFromWhereItIs) {
    Frames(1);
    ufo->GameStart();
    Frames(20);
    const Vector3 at = crate->transform().position();
    ufo->WaitAndStart();
    EXPECT_EQ(crate->parent(), nullptr);
    // No frame runs between reading the position and this check, so the two must be equal: losing
    // the parent may not shift the crate by the parent's offset.
    EXPECT_EQ(crate->transform().position(), at) << "its world position stays";
    Frames(30);
    EXPECT_LT(crate->transform().position().y, at.y - 1) << "it falls on its own";
    EXPECT_NEAR(crate->transform().position().x, at.x, 0.05f);
}

TEST_F(SaucerTest, TheSpoutPoursFromWhereTheSaucerIsWhenItStarts) {
    Frames(1);
    ufo->GameStart();
    // The saucer moved on from where it waited when the spout was set up.
    ufo->transform().SetLocalPosition({2, 0.5f, 0});
    Frames(1);
    // The muzzle is read after the move and one more frame, and just before the spout starts, so
    // that it is the place the first drop should leave from.
    const Vector3 muzzle = world_->Find("Path/UFO/Nozzle/MuzzlePoint")->transform().position();
    ufo->Liq_Start();
    EXPECT_EQ(nozzle->_muzzlePosition, muzzle);
    EXPECT_EQ(Drops(), 1) << "the first drop at once";
    Frames(30);
    EXPECT_GT(Drops(), 3);
}

TEST_F(SaucerTest, TheFlightCallsTheSceneOperationsInTurn) {
    Frames(1);
    ufo->GameStart();
    // With the frames below, the flight is seen at 118, 122, 210 and 690 frames, which is 1.97,
    // 2.03, 3.5 and 11.5 s. The release is thus held between two looks only four frames apart.
    Frames(118);  // 1.97 s of flight
    EXPECT_EQ(crate->parent(), ufo->gameObject());
    EXPECT_EQ(Drops(), 0);
    Frames(4);  // 2.03 s: the load goes and the spout starts
    EXPECT_EQ(crate->parent(), nullptr);
    EXPECT_GT(Drops(), 0);
    EXPECT_FALSE(machine->wheel_1->useMotor());
    Frames(88);  // 3.5 s: the machine wakes
    EXPECT_TRUE(machine->wheel_1->useMotor());
    EXPECT_TRUE(machine->wheel_2->useMotor());
    Frames(60 * 8);
    // The saucer's path object stands at x = 1, so the flight itself has to carry it more than 5.6
    // units to the right.
    EXPECT_GT(SaucerAt().x, 1 + 5.6f) << "gone off to the right by the end of its flight";
}

TEST_F(SaucerTest, OperationsWithoutTheirReferencesDoNothing) {
    // All three references are emptied before GameStart, so that the start as well as each
    // operation has to cope with null. The fixture's own machine pointer still lets the test see
    // that no motor went on.
    ufo->Payload = nullptr;
    ufo->_Liq = nullptr;
    ufo->tyrano = nullptr;
    ufo->GameStart();
    ufo->WaitAndStart();
    ufo->Liq_Start();
    ufo->tyrano_on();
    Frames(10);
    EXPECT_EQ(Drops(), 0);
    EXPECT_FALSE(machine->wheel_1->useMotor());
}

TEST_F(SaucerTest, TheMachineDrivesBothWheelsAtItsSpeedWithTheFullTorque) {
    for (int speed : {200, -150}) {
        // Besides making a new scene, this points ufo and machine at the new objects; the pointers
        // of the round before must not be used again.
        SetUp();
        machine->wheelSpeed = speed;
        Frames(30);  // settled on the ground, wheels free
        // Taken after the half second of settling, so that sliding or dropping onto the ground
        // does not count as driving.
        const float x = machine->transform().position().x;
        ufo->tyrano_on();
        for (WheelJoint2D* wheel : {machine->wheel_1.get(), machine->wheel_2.get()}) {
            EXPECT_TRUE(wheel->useMotor()) << speed;
            EXPECT_FLOAT_EQ(wheel->motor().motorSpeed, static_cast<float>(speed)) << speed;
            EXPECT_FLOAT_EQ(wheel->motor().maxMotorTorque, 10000) << speed;
        }
        EXPECT_NE(machine->wheel_1.get(), machine->wheel_2.get()) << "two wheels, not one twice";
        Frames(60);
        // A positive speed turns the wheels counter-clockwise: it rolls left.
        const float moved = machine->transform().position().x - x;
        // Speed and movement must have opposite signs: 200 gives a negative movement and -150 a
        // positive one, so the product is below zero in both rounds.
        EXPECT_LT(moved * static_cast<float>(speed), 0) << speed;
        // Rolling without slipping on wheels of radius 0.42, once up to speed.
        const float rolled = std::abs(static_cast<float>(speed)) * 3.14159f / 180 * 0.42f;
        // In the one second measured, 200 degrees per second is 200 * 3.14159 / 180 * 0.42, about
        // 1.47 units, and 150 is about 1.10. The 15 percent allows for getting up to speed.
        EXPECT_NEAR(std::abs(moved), rolled, 0.15f * rolled) << speed;
        for (WheelJoint2D* wheel : {machine->wheel_1.get(), machine->wheel_2.get()})
            EXPECT_NEAR(wheel->jointSpeed(), static_cast<float>(speed), 5) << speed;
    }
}

}  // namespace
}  // namespace pomki::test
