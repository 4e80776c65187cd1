/*
 * Checks where touch particles appear and when they play. InputManager moves its click and drag
 * particles to the point of touch, and the drag one goes on following the pointer until release.
 * TapEffect emits a single particle where a touch begins. Both tests queue a pointer event, run
 * one frame so the components see it, and compare positions with the fixture camera's own
 * ScreenToWorldPoint.
 */
#include <gtest/gtest.h>

#include "options/input_manager.h"
#include "options/tap_effect.h"
#include "platform/content/content.h"
#include "support/world_fixture.h"

namespace pomki::test {
namespace {

class TouchParticlesTest : public WorldTest {
  protected:
    TouchParticlesTest() : WorldTest(POMKI_CONTENT_DIR) {
        GameObject* o = world_->CreateObject("Main Camera");
        o->SetTag("MainCamera");
        // At z -10, a screen point of depth 20 lands on world z 10, and one of depth 10 on z 0.
        o->transform().SetPosition({1, 2, -10});
        camera_ = o->AddComponent<Camera>();
        camera_->orthographicSize = 10;
    }
    void Frame() { Frames(1); }

    Camera* camera_;
};

TEST_F(TouchParticlesTest, DragParticlesFollowTheFingerAndStopOnRelease) {
    GameObject* o = world_->CreateObject("Input");
    auto* input = o->AddComponent<InputManager>();
    input->CLICK_PARTICLE = TemplateRef(world_->content()->LoadTemplate("ClickParticle"));
    input->DRAG_PARTICLE = TemplateRef(world_->content()->LoadTemplate("DragParticle"));
    // The first frame has to pass before the particle objects made from the two templates are
    // looked at.
    Frame();
    ASSERT_TRUE(input->m_ClickParticleSystem && input->m_DragParticleSystem);
    EXPECT_FALSE(input->m_ClickParticleSystem->isPlaying());
    EXPECT_FALSE(input->m_DragParticleSystem->isPlaying());

    world_->input().PointerDown({90, 160});
    Frame();
    // Kept for the whole test: the click particle must still be here after the drag has moved on.
    const Vector3 down = camera_->ScreenToWorldPoint({90, 160, 20});
    EXPECT_EQ(input->m_ClickParticle->transform().position(), down);
    EXPECT_EQ(input->m_DragParticle->transform().position(), down);
    EXPECT_FLOAT_EQ(down.z, 10) << "20 units in front of the camera";
    EXPECT_TRUE(input->m_ClickParticleSystem->isPlaying());
    EXPECT_TRUE(input->m_DragParticleSystem->isPlaying());

    for (float x : {120.0f, 200.0f, 300.0f}) {
        world_->input().PointerMove({x, 400});
        Frame();
        EXPECT_EQ(input->m_DragParticle->transform().position(),
                  camera_->ScreenToWorldPoint({x, 400, 20}));
    }
    EXPECT_EQ(input->m_ClickParticle->transform().position(), down) << "the burst stays put";

    world_->input().PointerUp({300, 400});
    Frame();
    EXPECT_FALSE(input->m_ClickParticleSystem->isPlaying());
    EXPECT_FALSE(input->m_DragParticleSystem->isPlaying());
}

TEST_F(TouchParticlesTest, ATapEmitsOneParticleInFrontOfItsCamera) {
    GameObject* burst = world_->CreateObject("Burst");
    auto* particles = burst->AddComponent<ParticleSystem>();
    // With no play on awake and no emission rate, a particle can only come from the tap, which
    // makes the counts exact.
    particles->playOnAwake = false;
    particles->emissionRate = 0;
    auto* tap = world_->CreateObject("Tap")->AddComponent<TapEffect>();
    tap->tapEffect = particles;
    tap->_camera = camera_;
    Frame();
    EXPECT_EQ(particles->particleCount(), 0);
    world_->input().PointerDown({270, 480});
    Frame();
    EXPECT_EQ(particles->particleCount(), 1);
    EXPECT_EQ(burst->transform().position(), camera_->ScreenToWorldPoint({270, 480, 10}));
    // The pointer is still down, so this is a drag and must not emit again.
    world_->input().PointerMove({100, 100});
    Frame();
    EXPECT_EQ(particles->particleCount(), 1) << "only where a touch begins";
}

}  // namespace
}  // namespace pomki::test
