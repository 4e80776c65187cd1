// Cost of the mixer on the audio thread (one device buffer) and of the
// device-less clock on the game thread (one frame), with the sound service's
// full pool busy: two music sources and eleven effects.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"

namespace pomki {
namespace {

ClipPtr Tone(double seconds, int rate, int channels) {
    auto frames = static_cast<size_t>(seconds * rate);
    std::vector<float> samples(frames * channels);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.1f * static_cast<float>(std::sin(0.01 * static_cast<double>(i)));
    return std::make_shared<const AudioClip>("tone", rate, channels, std::move(samples));
}

struct BusyMixer {
    AudioMixer mixer;
    std::vector<std::unique_ptr<AudioSource>> sources;

    BusyMixer() {
        ClipPtr music = Tone(40.0, 48000, 2);
        ClipPtr effect = Tone(2.0, 44100, 1);
        for (int i = 0; i < 13; ++i) {
            auto s =
                std::make_unique<AudioSource>(mixer, i < 2 ? AudioGroup::Bgm : AudioGroup::Sfx);
            s->SetClip(i < 2 ? music : effect);
            s->SetLoop(true);
            s->SetPitch(i < 2 ? 1.0f : 0.8f + 0.05f * i);
            s->Play();
            sources.push_back(std::move(s));
        }
    }
};

void BM_MixDeviceBuffer(benchmark::State& state) {
    BusyMixer busy;
    std::vector<float> buffer(2 * 1024);
    for (auto _ : state) {
        busy.mixer.Mix(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixDeviceBuffer);

void BM_AdvanceOneFrame(benchmark::State& state) {
    BusyMixer busy;
    for (auto _ : state) busy.mixer.Advance(1.0 / 60.0);
}
BENCHMARK(BM_AdvanceOneFrame);

}  // namespace
}  // namespace pomki

BENCHMARK_MAIN();
