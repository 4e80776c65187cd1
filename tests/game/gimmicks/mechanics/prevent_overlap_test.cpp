/*
 * Starts a box partly inside a fixed block and checks where it ends. The component pushes the box
 * out by 1.1 times the overlap, but only for deep overlaps with solid blocks on certain layers and
 * not with the one named ProhibitArea.
 */
#include <gmock/gmock.h>

#include "core/layers.h"
#include "game/gimmicks/gimmick_fixture.h"
#include "gimmicks/mechanics/prevent_overlap.h"

namespace pomki::test {
namespace {

class PreventOverlapTest : public GimmickTest {
  protected:
    // A fixed 2 × 2 block centred on the origin.
    GameObject* Block(const std::string& name, int layer, bool trigger = false) {
        GameObject* block = world_->CreateObject(name);
        block->SetLayer(layer);
        auto* col = block->AddComponent<BoxCollider2D>();
        col->SetSize({2, 2});
        col->SetIsTrigger(trigger);
        return block;
    }
    // A 1 × 1 box with PreventOverlap whose left edge sinks `depth` into the block.
    GameObject* Pusher(float depth) {
        GameObject* o = world_->CreateObject("Pusher");
        // The block's right face is at x = 1 and this box is 0.5 from centre to edge, so a centre
        // at 1.5 would just touch; a depth of 0.5 puts it at 1.0.
        o->transform().SetPosition({1.5f - depth, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        // A kinematic body is not pushed out of a static one by the physics solver, so any
        // movement comes from the component.
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        o->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        o->AddComponent<PreventOverlap>();
        return o;
    }
};

TEST_F(PreventOverlapTest, MovesOutATenthBeyondADeepOverlapOnly) {
    struct Case {
        const char* name;
        int layer;
        bool trigger;
        float depth;
        float x;  // where the pusher ends
    };
    // A depth of 0.5 moves the box 0.55, from 1.0 to 1.55, and 0.3 moves it 0.33, from 1.2 to
    // 1.53. The other four stay where they start: too shallow at 0.08, excluded by name, a
    // trigger, or on the ROCK layer.
    for (Case c : {Case{"Wall", LayerNo::COLLISION_OBJECT, false, 0.5f, 1.5f + 0.05f},
                   Case{"Wall", LayerNo::LINE, false, 0.3f, 1.5f + 0.03f},
                   Case{"Wall", LayerNo::DEFAULT, false, 0.08f, 1.42f},
                   Case{"ProhibitArea", LayerNo::COLLISION_OBJECT, false, 0.5f, 1.0f},
                   Case{"Wall", LayerNo::COLLISION_OBJECT, true, 0.5f, 1.0f},
                   Case{"Wall", LayerNo::ROCK, false, 0.5f, 1.0f}}) {
        SetUp();
        Block(c.name, c.layer, c.trigger);
        GameObject* pusher = Pusher(c.depth);
        Frames(3);
        EXPECT_NEAR(pusher->transform().position().x, c.x, 2e-3f)
            << c.name << " layer " << c.layer << " trigger " << c.trigger << " depth " << c.depth;
        EXPECT_NEAR(pusher->transform().position().y, 0, 1e-4f);
    }
}

}  // namespace
}  // namespace pomki::test
