/*
 * Checks which music is heard while a boss exists and after it has gone. The first group adds a
 * boss to a running scene from inline text; the second enters the boss's stage from Home and
 * leaves it by clear, home, loss or retry. Both judge by Music(), which reads the sound manager's
 * sources, so a change of track needs some frames before it shows.
 */
#include <gmock/gmock.h>

#include <string>

#include "game/gimmicks/gimmick_fixture.h"
#include "game/scene_text.h"
#include "game/stage/stage_fixture.h"
#include "gimmicks/enemies/stachoo_boss.h"
#include "sound/sound_manager.h"

namespace pomki::test {
namespace {

// The music heard: the loudest music source that plays.
std::string Music() {
    // During a cross-fade two sources play at once, and the louder one decides. At equal volume
    // the earlier one is kept, and with nothing playing the result is an empty name.
    SoundManager* sound = SoundManager::Instance();
    const engine::AudioSource* loudest = nullptr;
    for (const auto& source : sound->bgmAudioSources) {
        if (source && source->isPlaying() && (!loudest || source->volume() > loudest->volume()))
            loudest = source.get();
    }
    return loudest && loudest->clip() ? loudest->clip()->name() : "";
}

using BossMusicTest = GimmickTest;

TEST_F(BossMusicTest, TheBossBringsItsMusicAndTakesItAway) {
    Frames(20);
    ASSERT_EQ(Music(), "Lilac");
    GameObject* boss = AddSceneText(*world_, R"(
objects:
  - name: Boss
    components:
      - type: stachoo_boss
)");
    Frames(20);
    EXPECT_EQ(boss->GetComponent<stachoo_boss>()->Sound.get(), SoundManager::Instance());
    EXPECT_EQ(Music(), "ikarino_tettui");
    GameObject::Destroy(boss);
    Frames(20);
    EXPECT_EQ(Music(), "Lilac") << "the usual music is back once the boss is gone";
}

TEST_F(BossMusicTest, DelayMethodStartsTheBossMusicAfresh) {
    GameObject* boss = AddSceneText(*world_, R"(
objects:
  - name: Boss
    components:
      - type: stachoo_boss
)");
    // Ninety frames take the track past one second, so a position below 0.5 later on can only mean
    // a restart.
    Frames(90);
    SoundManager* sound = SoundManager::Instance();
    // The volume bound leaves out a source that is still fading, so a result means the boss's
    // track is fully up.
    auto playingBoss = [&]() -> const engine::AudioSource* {
        for (const auto& s : sound->bgmAudioSources) {
            if (s && s->isPlaying() && s->clip() && s->clip()->name() == "ikarino_tettui" &&
                s->volume() > 0.99f)
                return s.get();
        }
        return nullptr;
    };
    const engine::AudioSource* before = playingBoss();
    ASSERT_NE(before, nullptr);
    EXPECT_GT(before->time(), 1.0);
    boss->GetComponent<stachoo_boss>()->DelayMethod();
    Frames(20);
    const engine::AudioSource* after = playingBoss();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before) << "cross-faded to the other music source";
    EXPECT_LT(after->time(), 0.5) << "from its start";
}

// An inactive object never wakes, so this boss has not changed the music, and destroying it must
// not set off the return to the usual track.
TEST_F(BossMusicTest, ABossThatNeverWokeLeavesTheMusicAlone) {
    GameObject* boss = AddSceneText(*world_, R"(
objects:
  - name: Boss
    active: false
    components:
      - type: stachoo_boss
)");
    Frames(20);
    EXPECT_EQ(Music(), "Lilac");
    GameObject::Destroy(boss);
    Frames(20);
    EXPECT_EQ(Music(), "Lilac");
    // A track change moves to the other source, so a silent second source shows that not even a
    // change from Lilac to Lilac took place.
    EXPECT_FALSE(SoundManager::Instance()->bgmAudioSources[1]->isPlaying()) << "not even restarted";
}

}  // namespace
}  // namespace pomki::test

namespace pomki::test {
namespace {

// The boss's stage entered from Home, as the game plays it, and left each way
// a player can: the boss music must not follow the player out of it.
class BossStageTest : public StageTest {
  protected:
    enum class Way { Clear, Home, Loss, Retry };
    static const char* Name(Way w) {
        switch (w) {
            case Way::Clear:
                return "clear";
            case Way::Home:
                return "home";
            case Way::Loss:
                return "loss";
            case Way::Retry:
                return "retry";
        }
        // Reached only by a value outside the enum.
        return "";
    }
    // Hearing each scene's own track on the way in makes sure that Lilac heard later is a real
    // change back.
    void EnterBossStage() {
        ASSERT_TRUE(Load("Home"));
        Frames(30);
        ASSERT_EQ(Music(), "Lilac");
        ASSERT_TRUE(Load("stage_31"));
        Frames(30);
        ASSERT_EQ(Music(), "ikarino_tettui");
    }
    // Clear and Loss are reported straight to the manager, which is started first; Home and Retry
    // go through scripted input, as a player would do them.
    void Leave(Way w) {
        switch (w) {
            case Way::Clear:
                gm()->GameStart();
                gm()->StageClear();
                break;
            case Way::Loss:
                gm()->GameStart();
                gm()->GameOver("x");
                break;
            case Way::Home:
                Play({{1, "key escape"}}, 3);
                break;
            case Way::Retry:
                Play({{1, "tap BtnRetry/Canvas/Button"}}, 3);
                break;
        }
    }
    // Seconds into the music heard.
    double MusicTime() {
        // Stays -1 when nothing plays. That would also pass a check for less than 0.5, so the
        // replay test checks Music() before it. Starting loudest at -1 lets a playing source at
        // volume 0 count.
        double t = -1;
        float loudest = -1;
        for (const auto& s : SoundManager::Instance()->bgmAudioSources) {
            if (s && s->isPlaying() && s->volume() > loudest) {
                loudest = s->volume();
                t = s->time();
            }
        }
        return t;
    }
};

TEST_F(BossStageTest, LeavingTheStageBringsTheUsualMusicBack) {
    struct Case {
        Way way;
        const char* sceneAfter;
    };
    for (Case c : {Case{Way::Clear, "Result"}, Case{Way::Home, "Home"}}) {
        EnterBossStage();
        Leave(c.way);
        Frames(180);
        EXPECT_EQ(world_->activeScene().name(), c.sceneAfter) << Name(c.way);
        EXPECT_EQ(Music(), "Lilac") << Name(c.way);
    }
}

// A loss and a retry play the boss's stage again: its music starts afresh
// there, and still ends when the replayed stage is left.
TEST_F(BossStageTest, AReplayedBossStageStartsItsMusicAfreshAndStillEndsIt) {
    for (Way way : {Way::Loss, Way::Retry}) {
        EnterBossStage();
        // Together with the 30 frames in EnterBossStage() this makes 2.5 s of boss music, enough
        // to tell a restart from a track that ran on.
        Frames(120);
        ASSERT_GT(MusicTime(), 2.0) << Name(way);
        // The replayed stage has the same scene name, so a different manager is the sign that it
        // was loaded again. The old pointer is only compared, never followed.
        const GameManager* before = gm();
        Leave(way);
        for (int i = 0; i < 300 && gm() == before; ++i) Frames(1);
        ASSERT_NE(gm(), before) << Name(way) << ": the stage is loaded again";
        ASSERT_EQ(world_->activeScene().name(), "stage_31") << Name(way);
        Frames(20);
        EXPECT_EQ(Music(), "ikarino_tettui") << Name(way);
        EXPECT_LT(MusicTime(), 0.5) << Name(way) << ": from its start";

        Leave(Way::Home);
        Frames(60);
        EXPECT_EQ(world_->activeScene().name(), "Home") << Name(way);
        EXPECT_EQ(Music(), "Lilac") << Name(way);
    }
}

}  // namespace
}  // namespace pomki::test
