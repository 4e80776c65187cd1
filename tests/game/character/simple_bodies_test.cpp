/*
 * Runs eating bodies, the player character and the rising soul in a simulated world and checks
 * what they leave behind after a number of frames: counters, animator state, log lines, position.
 * The eating and drowning tests build a body through Character<C>(), then drop tagged seeds on it
 * or call its handler directly. Sixty frames make one second, so frame counts stand for times
 * throughout. Tests that loop over bodies call SetUp() at the top of each case, so pointers taken
 * in one case must not be carried into the next.
 */
#include <gmock/gmock.h>

#include "character/player_character.h"
#include "character/pomki.h"
#include "character/pomki2.h"
#include "character/soul.h"
#include "game/character/character_fixture.h"
#include "platform/animation/animator_controller.h"
#include "platform/content/load_context.h"
#include "platform/engine_audio/audio_source.h"
#include "platform/engine_audio/audio_system.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"

namespace pomki::test {
namespace {

using ::testing::ElementsAre;

// A controller that leaves "Idle" for "Chomp" on "OnceAnim" and has a "Run" flag.
AnimatorControllerPtr ChompAndRun(Content* content) {
    LoadContext ctx("inline.yaml", content);
    // Chomp has no transition out, so once OnceAnim has fired the state stays there and can still
    // be read many frames later. Run appears in no condition: setting it changes the stored flag
    // and moves no state.
    return AnimatorController::Parse(YAML::Load(R"(
        parameters: {OnceAnim: trigger, Run: false}
        states:
          - name: Idle
            clip: {length: 1, loop: true}
            transitions: [{to: Chomp, conditions: [{trigger: OnceAnim}]}]
          - name: Chomp
            clip: {length: 1}
    )"),
                                     ctx, "Inline");
}

class SimpleBodyTest : public CharacterTest {
  protected:
    // A one-body character standing on the ground, with its eating sound and animator.
    template <class C>
    C* Character() {
        Ground(0);
        GameObject* body = world_->CreateObject("Pomki");
        body->SetTag("Pomki");
        // The centre at 0.5 with a radius of 0.5 puts the lowest point at y 0, the height given to
        // Ground, so the body rests there instead of dropping first.
        body->transform().SetPosition({0, 0.5f, 0});
        body->AddComponent<Rigidbody2D>();
        body->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
        auto* sound = body->AddComponent<engine::AudioSource>();
        // isPlaying() is later taken as the sign that a seed was eaten, so the source must not
        // start by itself.
        sound->playOnAwake = false;
        sound->SetClip(world_->GetSystem<AudioSystem>()->LoadClip("eat"));
        body->AddComponent<Animator>()->controller = ChompAndRun(world_->content());
        // Added last, so that the collider, sound and animator are already there for anything the
        // component looks up when it is added.
        return body->AddComponent<C>();
    }
};

TEST_F(SimpleBodyTest, EachFormEatsOnlyItsOwnSeedTag) {
    struct Case {
        bool second;  // Pomki2, else Pomki
        const char* seedTag;
        bool eaten;
    };
    // Both tags are tried on both forms, so each refused seed is one that the other form does eat.
    for (Case c : {Case{false, "ひまわりのタネ", true}, Case{false, "HimawariSeed", false},
                   Case{true, "HimawariSeed", true}, Case{true, "ひまわりのタネ", false}}) {
        SetUp();
        Component* eater = c.second ? static_cast<Component*>(Character<Pomki2>())
                                    : static_cast<Component*>(Character<Pomki>());
        Text* ownCounter = world_->CreateObject("Counter")->AddComponent<Text>();
        // Only Pomki is handed the Text. For Pomki2 it stays unused and the count is read through
        // SeedCounter().
        if (!c.second) static_cast<Pomki*>(eater)->himawari_seed_counter = ownCounter;
        Frames(1);
        // Taken before the seed appears, because a refused seed must leave the text as it was,
        // whatever it starts with.
        const std::string before = c.second ? SeedCounter() : ownCounter->text;
        // The seed starts above the body's top at y 1 and gets 30 frames, half a second, to fall
        // onto it.
        GameObject* seed = Ball(c.seedTag, {0, 1.5f});
        Frames(30);
        const std::string label = std::string(c.second ? "Pomki2 " : "Pomki ") + c.seedTag;
        EXPECT_EQ(seed->parent() == eater->gameObject(), c.eaten) << label;
        // An eaten seed becomes a child of the eater with its physics off, so it is carried along;
        // a refused one stays a free body.
        EXPECT_EQ(seed->GetComponent<Rigidbody2D>()->simulated(), !c.eaten) << label;
        EXPECT_EQ(eater->GetComponent<engine::AudioSource>()->isPlaying(), c.eaten) << label;
        // OnceAnim is the only way into Chomp, so being in that state shows the trigger was set.
        EXPECT_EQ(eater->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().shortNameHash,
                  Animator::StringToHash(c.eaten ? "Chomp" : "Idle"))
            << label << ": the OnceAnim trigger";
        const std::string shown = c.second ? SeedCounter() : ownCounter->text;
        EXPECT_EQ(shown, c.eaten ? "1" : before) << label;
    }
}

TEST_F(SimpleBodyTest, ThreeSeedsCountUpAndEachGoesTwoAndAHalfSecondsAfterItWasEaten) {
    struct Case {
        bool second;
    };
    for (Case c : {Case{false}, Case{true}}) {
        SetUp();
        Text* ownCounter = world_->CreateObject("Counter")->AddComponent<Text>();
        Component* eater = nullptr;
        if (c.second) {
            eater = Character<Pomki2>();
        } else {
            auto* pomki = Character<Pomki>();
            pomki->himawari_seed_counter = ownCounter;
            eater = pomki;
        }
        const char* tag = c.second ? "HimawariSeed" : "ひまわりのタネ";
        // The count is a method on Pomki2 and a field on Pomki; the lambda lets the loop below
        // treat them alike.
        auto count = [&] {
            return c.second ? static_cast<Pomki2*>(eater)->himawari_tabeta()
                            : static_cast<Pomki*>(eater)->himawari_tabeta;
        };
        std::vector<std::string> shown;
        // Each seed is kept as a Ref with the frame it was eaten on. The Ref turns false when the
        // object is destroyed, which a raw pointer could not show.
        std::vector<std::pair<Ref<GameObject>, int64_t>> eaten;
        for (int i = 0; i < 3; ++i) {
            Ref<GameObject> seed = Ball(tag, {0.2f * (i - 1), 1.5f});
            const int before = count();
            // Stops on the very frame the count moves, since the seed's lifetime is measured from
            // it. After 60 frames without a change the test gives up.
            ASSERT_GT(FramesUntil([&] { return count() > before; }, 60), 0) << i;
            shown.push_back(c.second ? SeedCounter() : ownCounter->text);
            EXPECT_EQ(seed->parent(), eater->gameObject());
            eaten.emplace_back(seed, world_->frameCount());
            if (!c.second) {
                EXPECT_EQ(static_cast<Pomki*>(eater)->himawari_tane, seed.get());
            }
            // Keeps the eating frames at least ten apart, so the seeds also end on different
            // frames.
            Frames(10);
        }
        EXPECT_THAT(shown, ElementsAre("1", "2", "3"));
        // 2.5 s is 150 frames: each seed must still exist at 149 and be gone at 151. The list is
        // in eating order, so the world only has to run forward from one seed to the next.
        for (auto& [seed, frame] : eaten) {
            while (world_->frameCount() < frame + 149) Frames(1);
            EXPECT_TRUE(seed) << "riding along 2.48 s after it was eaten";
            Frames(2);
            EXPECT_FALSE(seed) << "gone 2.5 s after it was eaten";
        }
    }
}

TEST_F(SimpleBodyTest, Pomki2DrownsWithItsMessageThenWeighsOne) {
    struct Case {
        bool stageOver;
        const char* message;
    };
    // The first game over keeps its message: when the stage is already over, drowning adds no
    // second entry to overs, though dekishiText still holds the drowning text.
    for (Case c : {Case{false, "おぼれた……"}, Case{true, "ならくへおちた"}}) {
        SetUp();
        auto* pomki = Character<Pomki2>();
        Frames(1);
        std::vector<std::string> overs;
        // Subscribed before play starts and before the case's own GameOver, so that every message
        // is recorded.
        gm()->gameOverMethod.Add([&](const std::string& m) { overs.push_back(m); });
        gm()->GameStart();
        if (c.stageOver) gm()->GameOver("ならくへおちた");
        // Moved away from 1 first, so the mass of 1 checked below has to come from the drowning.
        pomki->_rb->SetMass(0.3f);
        const MethodInfo* water = Pomki2::StaticClass().FindMethod("CollidedWaterArea");
        ASSERT_NE(water, nullptr);
        water->call(*pomki, Argument{});
        EXPECT_THAT(overs, ElementsAre(c.message));
        EXPECT_EQ(gm()->gameState, GameState::GameOver);
        EXPECT_FLOAT_EQ(pomki->_rb->mass(), 1);
        EXPECT_EQ(pomki->dekishiText, "おぼれた……");
    }
}

class PlayerCharacterTest : public CharacterTest {
  protected:
    PlayerCharacter* Make(const std::string& name = "Player") {
        GameObject* o = world_->CreateObject(name);
        o->AddComponent<Animator>();
        return o->AddComponent<PlayerCharacter>();
    }
};

TEST_F(PlayerCharacterTest, HitsCountDownFromMaxHpAndEveryHitAtOrBelowZeroDies) {
    PlayerCharacter* player = Make();
    EXPECT_EQ(player->HP, player->MaxHP);
    EXPECT_EQ(player->MaxHP, 10);
    int deaths = 0;
    player->deadEvent.AddListener([&] { ++deaths; });
    struct Step {
        int dmg;
        int hp;
        const char* line;
        int deaths;
    };
    // HP is not held at zero: 10 goes to 6, 2, -2 and then -3, and the last two hits each raise
    // deadEvent.
    for (Step s : {Step{4, 6, "ポムキHP　6", 0}, Step{4, 2, "ポムキHP　2", 0},
                   Step{4, -2, "ポムキHP　-2", 1}, Step{1, -3, "ポムキHP　-3", 2}}) {
        // A new capture for each hit, so front() is this hit's HP line and the death line is
        // counted for this hit alone.
        LogCapture log;
        player->TakeDamage(s.dmg);
        EXPECT_EQ(player->HP, s.hp);
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines().front().text, s.line);
        EXPECT_EQ(deaths, s.deaths);
        const bool died = s.hp <= 0;
        EXPECT_EQ(log.Count("ポムキが冬眠に入った……!!!!!"), died ? 1 : 0);
        if (died) {
            EXPECT_EQ(log.lines().back().text, "ポムキが冬眠に入った……!!!!!");
        }
    }
}

TEST_F(PlayerCharacterTest, ReachingExactlyZeroDies) {
    PlayerCharacter* player = Make();
    int deaths = 0;
    player->deadEvent.AddListener([&] { ++deaths; });
    LogCapture log;
    // The boundary case: 10 - 10 leaves exactly 0, which already counts as dead.
    player->TakeDamage(10);
    EXPECT_EQ(player->HP, 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(log.Count("ポムキHP　0"), 1);
}

TEST_F(PlayerCharacterTest, MaxHpAuthoredSetsTheStartingHp) {
    GameObject* o = world_->CreateObject("Player");
    // While the object is inactive the component does not wake, which leaves room to set MaxHP to
    // 3 before HP is filled from it.
    o->SetActive(false);
    auto* player = o->AddComponent<PlayerCharacter>();
    player->MaxHP = 3;
    o->SetActive(true);
    EXPECT_EQ(player->HP, 3);
}

TEST_F(PlayerCharacterTest, RunSetsTheAnimatorsRunFlag) {
    PlayerCharacter* player = Make();
    Animator* animator = player->GetComponent<Animator>();
    animator->controller = ChompAndRun(world_->content());
    player->Run(true);
    EXPECT_TRUE(animator->GetBool("Run"));
    player->Run(false);
    EXPECT_FALSE(animator->GetBool("Run"));
}

TEST_F(PlayerCharacterTest, InstanceIsFoundLazilyAndAgainAfterItIsGone) {
    {
        // This capture ends with its block, so the error logged while no player exists is kept
        // apart from the count at the end.
        LogCapture log;
        EXPECT_EQ(PlayerCharacter::Instance(), nullptr);
        EXPECT_EQ(log.Count("PlayerCharacter Instance Error\u3000ポムキが存在していない"), 1);
    }
    PlayerCharacter* first = Make("First");
    EXPECT_EQ(PlayerCharacter::Instance(), first);
    // Destroyed at once rather than at the end of the frame, so Instance() has to drop the player
    // it found earlier and search again.
    GameObject::DestroyImmediate(first->gameObject());
    PlayerCharacter* second = Make("Second");
    LogCapture log;
    EXPECT_EQ(PlayerCharacter::Instance(), second);
    EXPECT_EQ(log.Count("Instance Error"), 0);
}

class SoulTest : public CharacterTest {};

TEST_F(SoulTest, RisesAlongItsOwnUpAtItsSpeedOnScaledTime) {
    struct Case {
        float rotation;
        float speed;
        float timeScale;
        Vector2 moved;  // after 2 s of frames
    };
    // Turned by 90 degrees, the soul's own up points along -x, so two seconds at speed 1 move it
    // by (-2, 0). A time scale of 0 must hold it still.
    for (Case c : {Case{0, 1, 1, {0, 2}}, Case{90, 1, 1, {-2, 0}}, Case{0, 0.5f, 1, {0, 1}},
                   Case{0, 1, 0, {0, 0}}}) {
        GameObject* o = world_->CreateObject("Soul");
        o->transform().SetPosition({1, 2, 0});
        o->transform().SetLocalEulerAngles({0, 0, c.rotation});
        o->AddComponent<Soul>()->speed = c.speed;
        world_->SetTimeScale(c.timeScale);
        Frames(120);
        const Vector3 p = o->transform().position();
        EXPECT_NEAR(p.x, 1 + c.moved.x, 1e-4f) << c.rotation << " " << c.speed;
        EXPECT_NEAR(p.y, 2 + c.moved.y, 1e-4f) << c.rotation << " " << c.speed;
        // The cases share one world here, so each removes its soul and sets the time scale anew.
        GameObject::DestroyImmediate(o);
    }
}

TEST_F(SoulTest, TheShippedSoulRisesOneUnitASecond) {
    GameObject* soul = Place("Soul");
    EXPECT_FLOAT_EQ(soul->GetComponent<Soul>()->speed, 1);
    Frames(120);
    EXPECT_NEAR(soul->transform().position().y, 2, 1e-4f);
}

}  // namespace
}  // namespace pomki::test
