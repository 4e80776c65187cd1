#include <gmock/gmock.h>

#include <string>

#include "game/gimmicks/gimmick_fixture.h"
#include "game/scene_text.h"
#include "gimmicks/enemies/stachoo_boss.h"
#include "sound/sound_manager.h"

namespace pomki::test {
namespace {

// The music heard: the loudest music source that plays.
std::string Music() {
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
    Frames(90);
    SoundManager* sound = SoundManager::Instance();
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
    EXPECT_FALSE(SoundManager::Instance()->bgmAudioSources[1]->isPlaying()) << "not even restarted";
}

}  // namespace
}  // namespace pomki::test
