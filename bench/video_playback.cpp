// The video player's cost on the main thread, playing a movie of stage_1 as the recorder makes
// them (360 x 640, 60 pictures a second, with sound) in a world that holds only the player:
//   BM_PlaybackOnTheMainThread   a frame of playback with a window (the player never waits:
//                                it takes the picture due from its worker and hands it to the
//                                texture), paced at 60 frames per second; budget 1 ms
//   BM_PlaybackHeadless          the same, headless: the frame waits whenever the worker has
//                                not decoded the picture due yet, so this is what decoding
//                                costs when nothing runs beside it
//
//   ./video_playback --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "platform/core/system_registry.h"
#include "platform/core/world.h"
#include "platform/engine_audio/audio_source.h"
#include "platform/engine_audio/audio_system.h"
#include "platform/graphics/render_system.h"
#include "platform/log/log.h"
#include "platform/native/native_system.h"
#include "platform/recorder/mp4_encoder.h"
#include "platform/video/video_player.h"

namespace pomki {
namespace {

namespace fs = std::filesystem;

fs::path ScratchDir() {
    fs::path dir = fs::temp_directory_path() / ("pomki-bench-video-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    return dir;
}

// Ten seconds of stage_1 drawn headless, encoded as the recorder encodes an attempt.
fs::path StageMovie(const fs::path& dir) {
    const fs::path file = dir / "stage.mp4";
    if (fs::exists(file)) return file;
    auto world =
        std::make_unique<World>(WorldSettings{POMKI_CONTENT_DIR, dir / "data", dir / "cache"});
    SystemRegistry::CreateAll(*world, PlatformOptions{});
    world->LoadSceneNow("stage_1");
    GameManager::Instance()->GameStart();
    std::string error;
    std::unique_ptr<Mp4Encoder> encoder = Mp4Encoder::Open(file, Mp4Settings{}, &error);
    std::vector<float> sound(2 * 800, 0.1f);
    for (int i = 0; encoder && i < 600; ++i) {
        world->Frame(1.0 / 60.0);
        Image f = RenderSystem::Of(world.get())->ReadFrame();
        encoder->AddVideo(f.rgba.data(), f.width, f.height, f.width * 4, i, &error);
        encoder->AddAudio(sound.data(), 800, &error);
    }
    if (!encoder || !encoder->Finish(&error)) return {};
    return file;
}

void Playback(benchmark::State& state, bool window) {
    Log::SetConsole(false);
    const fs::path dir = ScratchDir();
    const fs::path movie = StageMovie(dir);
    if (movie.empty()) {
        state.SkipWithError("the movie was not made");
        return;
    }
    World world(WorldSettings{{}, dir / "data", dir / "cache"});
    world.AddSystem(std::make_unique<AudioSystem>(world, /*headless=*/true));
    world.AddSystem(std::make_unique<NativeSystem>(/*headless=*/!window, nullptr));
    world.ResetActiveScene("Bench");
    GameObject* holder = world.CreateObject("Movie");
    auto* sound = holder->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    auto* player = holder->AddComponent<VideoPlayer>();
    player->playOnAwake = false;
    player->SetTargetAudioSource(sound);
    player->url = movie.string();
    int64_t shown = 0;
    for (auto _ : state) {
        if (!player->isPlaying()) {
            state.PauseTiming();
            player->Play();
            while (!player->isPlaying()) {
                usleep(1000);
                world.Frame(1.0 / 60.0);
            }
            state.ResumeTiming();
        }
        world.Frame(1.0 / 60.0);
        ++shown;
        if (window) {
            state.PauseTiming();
            usleep(16667);  // the rest of a 60 Hz frame, where the game's own work would be
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(shown);
    world.ResetActiveScene("Done");
    fs::remove_all(dir);
}

void BM_PlaybackOnTheMainThread(benchmark::State& state) {
    Playback(state, /*window=*/true);
}
BENCHMARK(BM_PlaybackOnTheMainThread)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_PlaybackHeadless(benchmark::State& state) {
    Playback(state, /*window=*/false);
}
BENCHMARK(BM_PlaybackHeadless)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace pomki

BENCHMARK_MAIN();
