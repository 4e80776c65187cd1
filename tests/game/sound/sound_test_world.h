/*
 * Lets sound tests drive a manager without loading a scene: MakeManager puts the mixer and the
 * sound manager on one new object and fills its clip lists with generated tones. PlayingMusic then
 * tells which music sources sound at a given moment, so a test can follow a change of track.
 */
#pragma once

#include <vector>

#include "engine/audio/audio_test_world.h"
#include "platform/engine_audio/audio_mixer_group.h"
#include "platform/engine_audio/audio_mixer_ref.h"
#include "platform/engine_audio/audio_source.h"
#include "sound/audio_mixer_manager.h"
#include "sound/sound_manager.h"

namespace pomki::test {

// A sound manager built in code, as the SoundManager template builds it, over
// short clips named like the game's own.
class SoundManagerTest : public AudioWorldTest {
  protected:
    SoundManager* MakeManager(const char* name = "SoundManager") {
        GameObject* object = world_->CreateObject(name);
        auto* mixer = object->AddComponent<AudioMixerManager>();
        mixer->audioMixer = AudioMixerRef::Main();
        mixer->master = AudioMixerGroup(AudioGroup::Master);
        mixer->bgm = AudioMixerGroup(AudioGroup::Bgm);
        mixer->sfx = AudioMixerGroup(AudioGroup::Sfx);
        auto* manager = object->AddComponent<SoundManager>();
        manager->bgmAudioClipList = {lilac_, boss_};
        manager->sfxAudioClipList = {jingle_, click_, eat_};
        return manager;
    }

    // The music sources that are sounding.
    static std::vector<engine::AudioSource*> PlayingMusic(const SoundManager& manager) {
        std::vector<engine::AudioSource*> out;
        for (const auto& source : manager.bgmAudioSources) {
            // Empty slots are skipped, so the result can be shorter than the source list. The
            // pointers do not own their sources.
            if (source && source->isPlaying()) out.push_back(source.get());
        }
        return out;
    }

    // Lengths are in seconds: at 60 frames a second, one pass of Lilac takes 240 frames and a
    // click 30.
    ClipPtr lilac_ = ToneClip("Lilac", 4.0);
    ClipPtr boss_ = ToneClip("ikarino_tettui", 3.0);
    ClipPtr jingle_ = ToneClip("decision25", 2.0);
    ClipPtr click_ = ToneClip("button_click", 0.5);
    ClipPtr eat_ = ToneClip("eat", 0.5);
};

}  // namespace pomki::test
