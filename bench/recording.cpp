// The gameplay recorder's costs, on stage_1 played headless with the game's real systems:
//   BM_RecordingOnTheMainThread    what a recorded frame adds to the main thread (reading the
//                                  drawn frame back and handing it and the sound to the
//                                  worker); budget 1 ms
//   BM_EncoderOneCore              the worker's H.264 + AAC encoding of stage frames with one
//                                  thread; real time is 60 frames per second
//   BM_RecordedAttemptMemory       a whole recorded attempt of stage_1 (solution, clear, movie
//                                  saved); the counter is the process's peak resident memory;
//                                  budget 200 MB
//   BM_StageSelectOpens            loading "StageSelect" with the pictures of fifty cleared
//                                  stages in the data folder, with thumbnails kept (the game)
//                                  and without (every full picture decoded); budget 20 ms
//
//   ./recording --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//   (run BM_RecordedAttemptMemory alone with --benchmark_filter: peak memory is the process's)

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "capture/stage_thumbnail.h"
#include "core/game_manager.h"
#include "platform/core/registry.h"
#include "platform/core/system_registry.h"
#include "platform/core/world.h"
#include "platform/engine_audio/audio_system.h"
#include "platform/files/atomic_file.h"
#include "platform/graphics/render_system.h"
#include "platform/input/input_script.h"
#include "platform/log/log.h"
#include "platform/recorder/mp4_encoder.h"
#include "platform/recorder/recorder_system.h"

namespace pomki {
namespace {

namespace fs = std::filesystem;

fs::path ScratchDir(const std::string& name) {
    fs::path dir =
        fs::temp_directory_path() / ("pomki-bench-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    return dir;
}

// stage_1 with every system the runner makes, headless.
struct StageRun {
    fs::path dir;
    std::unique_ptr<World> world;

    StageRun(const std::string& name, bool record) : dir(ScratchDir(name)) {
        Log::SetConsole(false);
        world =
            std::make_unique<World>(WorldSettings{POMKI_CONTENT_DIR, dir / "data", dir / "cache"});
        PlatformOptions options;
        options.record = record;
        SystemRegistry::CreateAll(*world, options);
        world->LoadSceneNow("stage_1");
    }
    ~StageRun() {
        world.reset();
        fs::remove_all(dir);
    }
};

void BM_RecordingOnTheMainThread(benchmark::State& state) {
    StageRun run("record-main", false);
    // A recorder outside the world's frame, so only its own work is timed; paced like a game
    // at 60 frames per second (the worker is never more than its queue behind).
    RecorderSystem recorder(*run.world, /*headless=*/false);
    GameManager::Instance()->GameStart();
    recorder.StartRecording();
    for (auto _ : state) {
        state.PauseTiming();
        run.world->Frame(1.0 / 60.0);
        while (recorder.queuedFrames() > 2) usleep(200);
        state.ResumeTiming();
        recorder.Render();
    }
    recorder.StopRecording();
    state.counters["dropped"] = static_cast<double>(recorder.droppedFrames());
}
BENCHMARK(BM_RecordingOnTheMainThread)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_EncoderOneCore(benchmark::State& state) {
    StageRun run("encoder", false);
    GameManager::Instance()->GameStart();
    std::vector<Image> frames;
    for (int i = 0; i < 120; ++i) {
        run.world->Frame(1.0 / 60.0);
        frames.push_back(RenderSystem::Of(run.world.get())->ReadFrame());
    }
    std::vector<float> sound(2 * 800, 0.1f);
    fs::path file = run.dir / "bench.mp4";
    std::string error;
    for (auto _ : state) {
        std::unique_ptr<Mp4Encoder> encoder = Mp4Encoder::Open(file, Mp4Settings{}, &error);
        if (!encoder) {
            state.SkipWithError(error.c_str());
            break;
        }
        for (size_t i = 0; i < frames.size(); ++i) {
            const Image& f = frames[i];
            encoder->AddVideo(f.rgba.data(), f.width, f.height, f.width * 4,
                              static_cast<int64_t>(i), &error);
            encoder->AddAudio(sound.data(), 800, &error);
        }
        encoder->Finish(&error);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frames.size()));
}
BENCHMARK(BM_EncoderOneCore)->Unit(benchmark::kMillisecond);

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void BM_RecordedAttemptMemory(benchmark::State& state) {
    for (auto _ : state) {
        StageRun run("attempt", true);
        InputScript script =
            InputScript::Load(fs::path(POMKI_CONTENT_DIR) / "solutions" / "stage_1.txt");
        for (int i = 0; i < 16 * 60; ++i) {
            script.Feed(*run.world);
            run.world->Frame(1.0 / 60.0);
        }
        if (!fs::exists(run.dir / "data" / "2-movie.mp4")) state.SkipWithError("no movie saved");
    }
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_RecordedAttemptMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StageSelectOpens(benchmark::State& state) {
    // 1: thumbnails kept, 0: full pictures only, 2: no stage cleared (the scene alone).
    const bool thumbnails = state.range(0) == 1;
    const bool pictures = state.range(0) != 2;
    StageRun run("select-" + std::to_string(state.range(0)), false);
    // Fifty cleared stages' pictures, as clears leave them: the screen of a stage.
    run.world->Frame(1.0 / 60.0);
    Image screen = RenderSystem::Of(run.world.get())->ReadFrame();
    for (int stage = 1; pictures && stage <= 50; ++stage) {
        fs::path picture = run.dir / "data" / ("stage_" + std::to_string(stage) + ".png");
        screen.SavePng(picture);
        if (thumbnails) StageThumbnail::Write(picture, screen);
    }
    for (auto _ : state) {
        if (!thumbnails) {
            state.PauseTiming();
            fs::remove_all(run.dir / "data" / "thumbnails");
            state.ResumeTiming();
        }
        run.world->LoadSceneNow("StageSelect");
        run.world->Frame(1.0 / 60.0);  // Start: the pictures are shown
    }
}
BENCHMARK(BM_StageSelectOpens)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pomki

BENCHMARK_MAIN();
