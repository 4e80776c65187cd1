#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "audio/test_clips.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"

namespace pomki {
namespace {

// With a device the mixer is clocked by SDL's audio thread while the game
// changes sources on the main thread: the pair the ThreadSanitizer build
// watches. SDL's "dummy" driver runs that thread without sound hardware.
TEST(AudioDeviceThreads, TheGameChangesSourcesWhileTheDeviceMixes) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::SetConsole(false);
    AudioMixer mixer;
    {
        AudioOutput output(mixer, /*headless=*/false);
        if (!output.hasDevice()) GTEST_SKIP() << "SDL opened no dummy audio device here";
        AudioSource music(mixer, AudioGroup::Bgm);
        music.SetClip(SineClip(0.5, 44100));
        music.SetLoop(true);
        music.Play();
        std::vector<std::unique_ptr<AudioSource>> shots;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        for (int i = 0; std::chrono::steady_clock::now() < until; ++i) {
            auto shot = std::make_unique<AudioSource>(mixer);
            shot->SetClip(SineClip(0.05, 22050));
            shot->SetPitch(1 + (i % 3) * 0.25f);
            shot->Play();
            shots.push_back(std::move(shot));
            if (shots.size() > 8) shots.erase(shots.begin());  // voices leave while mixing
            music.SetVolume((i % 10) / 10.0f);
            mixer.SetPaused(i % 7 == 0);
            output.Update(1.0 / 60.0);  // with a device: nothing, its thread clocks the mixer
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        mixer.SetPaused(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_GT(music.time(), 0.0) << "the device's thread moved the music on";
    }
    Log::SetConsole(true);
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace pomki
