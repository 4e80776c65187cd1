/*
 * Follows the character from its placed template through posing, falling, eating, grabbing and
 * dying. The common SetUp builds a fresh stage, places the ragdoll and runs one frame; tests then
 * advance the world by counted frames, 60 to the second. Until the game manager's GameStart the
 * bodies are kinematic and the animator poses them, so tests that need a falling body start play
 * and run two frames first. Losses go through the same manager, which passes the message to its
 * listeners. The last fixture loads a complete scene to check the same start wiring there.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "character/grabbable_object.h"
#include "character/pomki_blend_shape.h"
#include "character/soul.h"
#include "game/character/character_fixture.h"
#include "gimmicks/collision_relays.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/engine_audio/audio_source.h"
#include "platform/graphics/skinned_mesh_renderer.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/spring_joint2d.h"

namespace pomki::test {
namespace {

using ::testing::UnorderedElementsAre;

class RagdollTest : public CharacterTest {
  protected:
    void SetUp() override {
        CharacterTest::SetUp();
        ragdoll_ = PlaceRagdoll({0, 0, 0});
        // The first frame lets the components start, so the tests can read the references the
        // ragdoll holds to its parts.
        Frames(1);
    }
    std::vector<std::string> GameOvers() { return overs_; }
    // Must be called before the loss, since only messages sent after subscribing are collected.
    void ListenForGameOver() {
        gm()->gameOverMethod.Add([this](const std::string& m) { overs_.push_back(m); });
    }
    // Plays until the seed has been eaten (the count went up); false when it never is.
    bool FeedSeed(GameObject* seed) {
        // Comparing with the earlier count lets this work for a second seed too. The limit of 90
        // frames is 1.5 s, and FramesUntil gives -1 when it runs out, hence the test for a
        // positive result.
        const int before = ragdoll_->himawari_tabeta();
        return FramesUntil([&] { return ragdoll_->himawari_tabeta() > before || !seed; }, 90) > 0;
    }

    PomkiRagdoll* ragdoll_ = nullptr;
    std::vector<std::string> overs_;
};

TEST_F(RagdollTest, TheModelHasItsNamedPartsAllTaggedPomkiOnTheDefaultLayer) {
    EXPECT_NE(ragdoll_->_springJoint, nullptr) << PomkiRagdoll::kSpringBonePath;
    EXPECT_EQ(ragdoll_->_springJoint->gameObject(), Chest(*ragdoll_));
    // The spring stays off until something is grabbed; the grab tests use this flag as their
    // signal.
    EXPECT_FALSE(ragdoll_->_springJoint->enabled());
    ASSERT_NE(ragdoll_->_meshRend, nullptr) << PomkiRagdoll::kBodyMeshPath;
    EXPECT_EQ(ragdoll_->_meshRend->blendShapeCount(), 8);
    EXPECT_EQ(ragdoll_->_animator->gameObject()->name(), "Model");
    EXPECT_EQ(ragdoll_->_audioSource->gameObject(), ragdoll_->gameObject());
    EXPECT_EQ(ragdoll_->_audioSource->clip()->name(), "eat");
    EXPECT_EQ(ragdoll_->deadClip->name(), "death");
    EXPECT_EQ(ragdoll_->head->name(), "Head");
    EXPECT_EQ(ragdoll_->armL->name(), "Arm.L");
    EXPECT_EQ(ragdoll_->armR->name(), "Arm.R");
    EXPECT_EQ(ragdoll_->seaCollidedMessage, "およげないよ……");
    EXPECT_EQ(ragdoll_->_hashIdle, Animator::StringToHash("Idle"));

    auto colliders = ragdoll_->gameObject()->GetComponentsInChildren<Collider2D>();
    ASSERT_GE(colliders.size(), 5u);
    for (Collider2D* c : colliders) {
        EXPECT_EQ(c->gameObject()->tag(), "Pomki") << c->gameObject()->path();
        EXPECT_EQ(c->gameObject()->layer(), 0) << c->gameObject()->path();
    }
    // The cached list must hold every body below the root, because the other tests loop over it to
    // speak for the whole ragdoll.
    EXPECT_EQ(ragdoll_->_rigidbodys.size(),
              ragdoll_->gameObject()->GetComponentsInChildren<Rigidbody2D>().size());
    std::vector<std::string> eaters;
    // Relays for other tags may sit on the same parts, so only those reacting to seeds are
    // collected.
    for (auto* relay : ragdoll_->gameObject()->GetComponentsInChildren<CollidingEnterTag>())
        if (relay->tagName == "HimawariSeed") eaters.push_back(relay->gameObject()->name());
    EXPECT_THAT(eaters, UnorderedElementsAre("Spine.001", "Head"));
}

TEST_F(RagdollTest, PosedUntilPlayStartsThenFallsFromTheNextFrame) {
    GameObject* hips = Hips(*ragdoll_);
    Animator* animator = ragdoll_->_animator.get();
    const float standing = hips->transform().position().y;
    Frames(30);
    for (const auto& rb : ragdoll_->_rigidbodys)
        EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic) << rb->gameObject()->path();
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().shortNameHash, ragdoll_->_hashIdle);
    // Shows that the idle has really advanced, which gives the return to zero after GameStart its
    // meaning.
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.2f);
    EXPECT_NEAR(hips->transform().position().y, standing, 0.03f) << "only breathing";

    gm()->GameStart();
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0)
        << "the idle starts over";
    // GameStart itself does not release the bodies; that happens in the next frame.
    EXPECT_EQ(ragdoll_->_rigidbodys[0]->bodyType(), RigidbodyType2D::Kinematic);
    // Read again because restarting the idle can shift the hips a little from the standing height
    // measured above.
    const float atStart = hips->transform().position().y;
    Frames(1);
    EXPECT_FALSE(animator->enabled());
    for (const auto& rb : ragdoll_->_rigidbodys)
        EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic) << rb->gameObject()->path();
    EXPECT_NEAR(hips->transform().position().y, atStart, 1e-4f) << "not yet moved";
    // The first frame switches the bodies to dynamic with the pose unchanged, and the second is
    // the first in which gravity moves them.
    Frames(1);
    EXPECT_LT(hips->transform().position().y, atStart);
    Frames(30);
    EXPECT_LT(hips->transform().position().y, atStart - 0.5f) << "nothing holds it up";
}

TEST_F(RagdollTest, IdleAnimationEnableSwitchesOnlyTheAnimator) {
    ragdoll_->IdleAnimationEnable(false);
    EXPECT_FALSE(ragdoll_->_animator->enabled());
    ragdoll_->IdleAnimationEnable(true);
    EXPECT_TRUE(ragdoll_->_animator->enabled());
    for (const auto& rb : ragdoll_->_rigidbodys)
        EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
}

TEST_F(RagdollTest, SeedsOnTheHeadAreEatenCountedAndGoneTwoAndAHalfSecondsLater) {
    const Vector3 top = ragdoll_->head->transform().position();
    struct Eaten {
        // The reference turns false once the object is destroyed, which is how the loop below
        // notices that a seed is gone.
        Ref<GameObject> seed;
        int64_t frame;
        Vector3 stuck;
    };
    std::vector<Eaten> eaten;
    for (const char* count : {"1", "2"}) {
        Ref<GameObject> seed = Ball("HimawariSeed", {top.x, top.y + 0.5f});
        ASSERT_TRUE(FeedSeed(seed.get())) << count;
        EXPECT_EQ(SeedCounter(), count);
        EXPECT_TRUE(ragdoll_->_audioSource->isPlaying());
        // At least 20 frames, a third of a second, lie between the two seeds, so a sound still
        // running from the first would be well past 0.05 s.
        EXPECT_LT(ragdoll_->_audioSource->time(), 0.05) << "started for this seed";
        ASSERT_TRUE(seed);
        EXPECT_EQ(seed->parent(), ragdoll_->gameObject());
        auto* rb = seed->GetComponent<Rigidbody2D>();
        // With its body out of the simulation the seed neither falls nor collides, and moves only
        // with its new parent.
        EXPECT_FALSE(rb->simulated());
        EXPECT_EQ(rb->velocity(), (Vector2{0, 0}));
        eaten.push_back({seed, world_->frameCount(), seed->transform().position()});
        // Spacing the seeds apart makes their removal times differ, so each one's own delay is
        // measured.
        Frames(20);
    }
    EXPECT_EQ(ragdoll_->himawari_tabeta(), 2);
    // Each rides along where it stuck until 2.5 s (150 frames) after it was eaten.
    std::vector<int64_t> gone(eaten.size(), -1);
    // Runs ten frames beyond the last seed's due time, leaving room for a late removal to be seen.
    while (world_->frameCount() < eaten.back().frame + 160) {
        Frames(1);
        for (size_t i = 0; i < eaten.size(); ++i) {
            if (eaten[i].seed) {
                // Exact equality holds because play has not started: the root that carries the
                // seeds does not move.
                EXPECT_EQ(eaten[i].seed->transform().position(), eaten[i].stuck);
            } else if (gone[i] < 0) {
                gone[i] = world_->frameCount() - eaten[i].frame;
            }
        }
    }
    // A seed eaten at frame 40 and missing at frame 190 gives 150. One that stays keeps the
    // initial -1 and fails here.
    for (int64_t frames : gone) EXPECT_NEAR(frames, 150, 1);
}

TEST_F(RagdollTest, AFootWithoutASeedRelayDoesNotEat) {
    GameObject* leg = Bone(*ragdoll_, "Spine.000/Leg.L");
    const Vector3 foot = leg->transform().TransformPoint({0, 0.32f, 0});
    GameObject* seed = Ball("HimawariSeed", {foot.x - 0.6f, foot.y});
    auto* rb = seed->GetComponent<Rigidbody2D>();
    // Without gravity the seed flies level: at 3 units a second it covers the 0.6 units to the
    // foot in 0.2 s, or 12 of the 30 frames.
    rb->SetGravityScale(0);
    rb->SetVelocity({3, 0});
    Frames(30);
    ContactPoint2D contacts[8];
    int n = rb->GetContacts(contacts);
    bool touchesLeg = false;
    for (int i = 0; i < n; ++i) touchesLeg |= contacts[i].collider->gameObject() == leg;
    // Proves that contact took place, so the zero count below is not just the result of a miss.
    EXPECT_TRUE(touchesLeg) << "the seed came to rest against the foot";
    EXPECT_EQ(ragdoll_->himawari_tabeta(), 0);
    EXPECT_TRUE(rb->simulated());
    EXPECT_NE(seed->parent(), ragdoll_->gameObject());
}

TEST_F(RagdollTest, ASeedReportedByTwoEatingPartsInOneStepIsEatenOnce) {
    // Placed away from the body, so that no real collision adds to the ones sent by hand.
    GameObject* seed = Ball("HimawariSeed", {4, 4});
    Collision2D record;
    record.gameObject = seed;
    for (auto* relay : ragdoll_->gameObject()->GetComponentsInChildren<CollidingEnterTag>())
        relay->collisionEnterMethod.Invoke(record);
    EXPECT_EQ(ragdoll_->himawari_tabeta(), 1);
    EXPECT_EQ(SeedCounter(), "1");
}

TEST_F(RagdollTest, AGrabbedObjectPullsTheChestAndTheArmsReachForIt) {
    gm()->GameStart();
    // Two frames are needed for the bodies to be dynamic before the grab.
    Frames(2);
    // A floating grabbable the right hand reaches into.
    GameObject* arm = ragdoll_->armR.get();
    const Vector3 hand = arm->transform().TransformPoint({0, 0.3f, 0});
    GameObject* thing = world_->CreateObject("Thing");
    thing->transform().SetPosition({hand.x + 0.3f, hand.y});
    auto* body = thing->AddComponent<Rigidbody2D>();
    // A static body stays put, so the pull of the spring shows on the chest and not on the object.
    body->SetBodyType(RigidbodyType2D::Static);
    auto* zone = thing->AddComponent<BoxCollider2D>();
    // Centred 0.3 to the right of the hand, the zone reaches from 0.2 left of it to 0.8 right of
    // it, so the hand is already inside. As a trigger it does not push the arm away.
    zone->SetSize({1, 1});
    zone->SetIsTrigger(true);
    thing->AddComponent<GrabbableObject>();

    SpringJoint2D* spring = ragdoll_->_springJoint.get();
    ASSERT_GT(FramesUntil([&] { return spring->enabled(); }, 5), 0);
    EXPECT_EQ(spring->connectedBody(), body);
    EXPECT_EQ(spring->connectedAnchor(), (Vector2{0, 0})) << "the spring ends at the object";
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        const Vector3 p = thing->transform().position();
        // The distance is taken from the chest, where the spring sits, while each arm's direction
        // is taken from its own position. Both arms therefore get the same length but different
        // angles.
        const float d = Vector2::Distance(spring->transform().position().xy(), p.xy());
        for (GameObject* a : {ragdoll_->armL.get(), ragdoll_->armR.get()}) {
            const Vector3 from = a->transform().position();
            const Vector2 aim = Vector2{p.x - from.x, p.y - from.y}.normalized();
            const Vector2 along = a->transform().up();  // the arm's length, after the offset
            EXPECT_NEAR(along.x, aim.x, 1e-4f) << a->name() << " frame " << frame;
            EXPECT_NEAR(along.y, aim.y, 1e-4f) << a->name() << " frame " << frame;
            EXPECT_NEAR(a->transform().localScale().y, d * ragdoll_->armLength, 1e-4f);
        }
    }
    GameObject::Destroy(thing);
    Frames(2);
    EXPECT_TRUE(spring->enabled()) << "a grab is never let go";
}

TEST_F(RagdollTest, AGrabEndsWhenTheCharacterIsSwallowed) {
    gm()->GameStart();
    Frames(2);
    GameObject* thing = world_->CreateObject("Thing");
    thing->transform().SetPosition(ragdoll_->armR->transform().TransformPoint({0, 0.3f, 0}));
    thing->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    auto* zone = thing->AddComponent<BoxCollider2D>();
    zone->SetSize({1, 1});
    zone->SetIsTrigger(true);
    thing->AddComponent<GrabbableObject>();
    ASSERT_GT(FramesUntil([&] { return ragdoll_->_springJoint->enabled(); }, 5), 0);
    // Lets the reaching routine run for a while before the character disappears.
    Frames(2);
    // A black hole destroys the whole character; the routine lives on the grabbable.
    GameObject::Destroy(ragdoll_->gameObject());
    // Gives the routine several turns with its ragdoll gone; it has to end without using it, and
    // the grabbable must remain.
    Frames(5);
    EXPECT_EQ(world_->FindObjectOfType<PomkiRagdoll>(), nullptr);
    EXPECT_NE(world_->Find("Thing"), nullptr);
}

TEST_F(RagdollTest, ArmsStretchByArmLengthPerUnitOfDistanceFromTheChest) {
    struct Case {
        Vector2 offset;
        float armLength;
        float scaleY;
    };
    GameObject* thing = world_->CreateObject("Thing");
    // The offsets have lengths 2, 1.5 and 1 (0.36 + 0.64 = 1), so the expected scales are 2 * 1 =
    // 2, 1.5 * 2 = 3 and 1 * 2.857 = 2.857.
    for (Case c :
         {Case{{2, 0}, 1, 2}, Case{{0, -1.5f}, 2, 3}, Case{{-0.6f, 0.8f}, 2.857f, 2.857f}}) {
        const Vector3 chest = Chest(*ragdoll_)->transform().position();
        thing->transform().SetPosition({chest.x + c.offset.x, chest.y + c.offset.y});
        ragdoll_->armLength = c.armLength;
        // Called directly, without a grab or a started game, so only the arithmetic is tested.
        ragdoll_->ArmIK(thing);
        for (GameObject* a : {ragdoll_->armL.get(), ragdoll_->armR.get()}) {
            EXPECT_NEAR(a->transform().localScale().x, 1, 1e-6f);
            EXPECT_NEAR(a->transform().localScale().y, c.scaleY, 1e-4f);
            EXPECT_NEAR(a->transform().localScale().z, 1, 1e-6f);
        }
    }
}

TEST_F(RagdollTest, TheSeaMakesItLightAndLosesTheStageOnce) {
    ListenForGameOver();
    gm()->GameStart();
    Frames(2);
    const MethodInfo* sea = PomkiRagdoll::StaticClass().FindMethod("CollidedSeaArea");
    ASSERT_NE(sea, nullptr) << "the sea reaction's list calls it by name";
    // Goes through the method table with an empty argument, the way an event list would call it.
    sea->call(*ragdoll_, Argument{});
    for (const auto& rb : ragdoll_->_rigidbodys)
        EXPECT_FLOAT_EQ(rb->mass(), 0.3f) << rb->gameObject()->path();
    EXPECT_EQ(gm()->gameState, GameState::GameOver);
    // Falling in again after the end changes the masses and nothing else.
    ragdoll_->_rigidbodys[0]->SetMass(1);
    ragdoll_->CollidedSeaArea();
    EXPECT_FLOAT_EQ(ragdoll_->_rigidbodys[0]->mass(), 0.3f);
    // The second fall arrives when the game is already over, so the listeners hear one message
    // only.
    EXPECT_THAT(GameOvers(), ::testing::ElementsAre("およげないよ……"));
}

class RagdollDeathTest : public RagdollTest {
  protected:
    // Counts the effect sources now playing this clip. A count is needed because several sources
    // can sound the same clip at once.
    static int Playing(const SoundManager& sound, const ClipPtr& clip) {
        int n = 0;
        for (const auto& source : sound.sfxSources)
            n += source->isPlaying() && source->clip() == clip;
        return n;
    }
};

TEST_F(RagdollDeathTest, AnyLossShowsTheDeadFacePlaysTheDeathAndReleasesOneSoulInTheScreen) {
    // The camera shows x in [-5.625, 5.625] and y in [-10, 10] (half-height 10 at 9:16).
    struct Case {
        Vector3 root;
        const char* loss;
        bool clamped;
    };
    for (Case c :
         {Case{{1, -3, 0}, "ならくへおちた", false}, Case{{9, 12, 0}, "たいむおーばー", true},
          Case{{-8, -14, 0}, "およげないよ……", true}}) {
        // Rebuilds the stage for each case, because a game that is over cannot be lost again and
        // the soul count below expects an empty scene. It also points ragdoll_ at the new
        // character.
        SetUp();
        ragdoll_->transform().SetPosition(c.root);
        Frames(1);
        gm()->GameStart();
        // No frame runs between this reading and the loss, so the soul must start from exactly
        // this position.
        const Vector3 head = ragdoll_->head->transform().position();
        // A death sound from an earlier case may still be playing, so the check below looks for an
        // increase of one.
        const int sounding = Playing(*SoundManager::Instance(), ragdoll_->deadClip);
        gm()->GameOver(c.loss);

        SkinnedMeshRenderer* face = ragdoll_->_meshRend.get();
        // Walks through all eight weights, so a face left over from another expression would be
        // caught as well.
        for (int i = 0; i < 8; ++i) {
            const bool dead = i == static_cast<int>(PomkiBlendShape::ω) ||
                              i == static_cast<int>(PomkiBlendShape::batu) ||
                              i == static_cast<int>(PomkiBlendShape::ワー);
            EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(i), dead ? 100 : 0) << i;
        }
        EXPECT_EQ(Playing(*SoundManager::Instance(), ragdoll_->deadClip), sounding + 1);
        auto souls = world_->FindObjectsOfType<Soul>();
        ASSERT_EQ(souls.size(), 1u);
        const Vector3 at = souls[0]->transform().position();
        // Each axis is limited separately: a head at (9, 13) gives a soul at (5.625, 10), while a
        // head inside the view keeps its place.
        const Vector3 want{std::clamp(head.x, -5.625f, 5.625f), std::clamp(head.y, -10.0f, 10.0f),
                           0};
        EXPECT_NEAR(at.x, want.x, 1e-4f) << c.loss;
        EXPECT_NEAR(at.y, want.y, 1e-4f) << c.loss;
        EXPECT_EQ(at.z, 0);
        EXPECT_EQ(at.x != head.x || at.y != head.y, c.clamped);
        EXPECT_EQ(souls[0]->gameObject()->name(), "Soul(Clone)");
        EXPECT_FLOAT_EQ(souls[0]->transform().rotationZ(), 0);
        // A few more frames would reveal a second soul released late.
        Frames(3);
        EXPECT_EQ(world_->FindObjectsOfType<Soul>().size(), 1u) << "once per loss";
    }
}

TEST_F(RagdollDeathTest, TheRagdollKeepsSimulatingAfterDeath) {
    gm()->GameStart();
    Frames(2);
    gm()->GameOver("x");
    const float y = Hips(*ragdoll_)->transform().position().y;
    Frames(10);
    EXPECT_LT(Hips(*ragdoll_)->transform().position().y, y);
    EXPECT_EQ(ragdoll_->_rigidbodys[0]->bodyType(), RigidbodyType2D::Dynamic);
}

// The developer preview is a real scene: its stage-start list reaches the ragdoll.
class CharacterPreviewTest : public CharacterTest {
  protected:
    // Skips the bare stage of the base class, because the loaded scene brings its own objects and
    // a second set would get in the way.
    void SetUp() override { StopDrawing(); }
};

TEST_F(CharacterPreviewTest, PlayStartsTheRagdollThroughTheSceneWiring) {
    ASSERT_TRUE(Load("CharacterPreview"));
    Frames(1);
    auto* ragdoll = world_->FindObjectOfType<PomkiRagdoll>();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll->gameObject()->name(), "Pomki3D_RagDoll");
    gm()->GameStart();
    Frames(2);
    EXPECT_FALSE(ragdoll->_animator->enabled());
    EXPECT_EQ(ragdoll->_rigidbodys[0]->bodyType(), RigidbodyType2D::Dynamic);
    // It sinks onto the ground and the rock comes down on it: it never goes through the
    // ground (its top at y -7.4) and never flies apart, and it comes to rest.
    for (int frame = 0; frame < 230; ++frame) {
        Frames(1);
        for (const auto& rb : ragdoll->_rigidbodys) {
            // Allows 0.05 below the ground's top for the small overlap a physics solver leaves at
            // rest.
            EXPECT_GT(rb->transform().position().y, -7.45f) << rb->gameObject()->path();
            EXPECT_LT(rb->velocity().magnitude(), 10.0f) << rb->gameObject()->path();
        }
        // Stops at the first bad frame, which would otherwise be followed by the same failure for
        // every later one.
        if (HasFailure()) return;
    }
    for (const auto& rb : ragdoll->_rigidbodys)
        EXPECT_LT(rb->velocity().magnitude(), 0.5f) << rb->gameObject()->path() << " at rest";
}

}  // namespace
}  // namespace pomki::test
