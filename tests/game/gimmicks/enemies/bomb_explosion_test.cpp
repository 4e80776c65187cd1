#include <gmock/gmock.h>

#include "game/stage/zone_fixture.h"
#include "gimmicks/enemies/bomb_explosion.h"
#include "platform/physics2d/box_collider2d.h"

namespace pomki::test {
namespace {

class BombTest : public ZoneTest {
  protected:
    // A bomb from its template, resting on a floor, with `fuse` seconds of fuse.
    bomb_explosion* PlaceBomb(float fuse) {
        GameObject* floor = world_->CreateObject("Floor");
        floor->transform().SetPosition({0, -1, 0});
        floor->AddComponent<BoxCollider2D>()->SetSize({20, 1});
        GameObject* bomb = Place("Bomb", {0, 0});
        auto* b = bomb->GetComponent<bomb_explosion>();
        b->timer_count_sec = fuse;
        bomb_ = bomb;
        return b;
    }
    static GameObject* Blast() { return GameObject::Find("Explosion(Clone)"); }

    Ref<GameObject> bomb_;
};

TEST_F(BombTest, WithoutPlayStartingItNeverGoesOff) {
    bomb_explosion* bomb = PlaceBomb(1);
    EXPECT_FALSE(bomb->enabled()) << "armed but still from its creation";
    Frames(600);  // ten times its fuse
    EXPECT_TRUE(bomb_);
    EXPECT_EQ(Blast(), nullptr);
    EXPECT_FLOAT_EQ(bomb->timer_count_sec, 1);
}

TEST_F(BombTest, GoesOffOnTheFrameItsFuseRunsOut) {
    // Fuses of whole frames: the blast comes on that frame, not one early or late.
    for (float fuse : {0.5f, 1.0f, 4.0f, 10.0f}) {
        SetUp();
        PlaceBomb(fuse);
        gm()->GameStart();  // the stage's start lights the fuse through the bomb's GameStart
        const int frames = static_cast<int>(fuse * 60 + 0.5f);
        Frames(frames - 1);
        ASSERT_TRUE(bomb_) << fuse;
        EXPECT_EQ(Blast(), nullptr) << fuse << " s fuse, one frame before";
        Vector3 at = bomb_->transform().position();
        Frames(1);
        GameObject* blast = Blast();
        ASSERT_NE(blast, nullptr) << fuse << " s fuse, on its frame";
        EXPECT_FALSE(bomb_) << "the bomb is gone with the frame";
        EXPECT_NEAR(blast->transform().position().x, at.x, 1e-4f);
        EXPECT_NEAR(blast->transform().position().y, at.y, 1e-4f);
        EXPECT_FLOAT_EQ(blast->transform().eulerAngles().z, 0) << "no rotation of the bomb's";
    }
}

}  // namespace
}  // namespace pomki::test
