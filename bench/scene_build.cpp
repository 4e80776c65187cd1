// Building a menu scene's objects from its parsed file: the main thread's part of opening stage
// select (its 591 objects), which the frame that opens it pays. The parse itself happens ahead on
// the prefetcher's worker, so it is left out here.
//
//   ./scene_build --benchmark_repetitions=10   (medians)
#include <benchmark/benchmark.h>
#include <yaml-cpp/yaml.h>

#include "bench_world.h"
#include "platform/content/content.h"
#include "platform/content/object_builder.h"

namespace pomki {
namespace {

void BuildFromParsed(benchmark::State& state, const char* scene) {
    BenchWorld bench;
    Content& content = *bench.world->content();
    const std::filesystem::path file =
        content.ResourceFile(std::string("scenes/") + scene, ".yaml");
    const YAML::Node doc = Content::ParseFile(file);
    for (auto _ : state) {
        StagedObjects staged;
        ObjectBuilder builder(content, staged);
        builder.BuildScene(doc["objects"], file.string());
        builder.Finish();
        benchmark::DoNotOptimize(staged.owned.data());
        state.PauseTiming();  // freeing the objects is not part of the opening frame's build
        staged = {};
        state.ResumeTiming();
    }
}

void BM_BuildStageSelect(benchmark::State& state) {
    BuildFromParsed(state, "StageSelect");
}
void BM_BuildHome(benchmark::State& state) {
    BuildFromParsed(state, "Home");
}
void BM_BuildStage(benchmark::State& state) {
    BuildFromParsed(state, "stage_4");
}
BENCHMARK(BM_BuildStageSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildHome)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildStage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pomki

BENCHMARK_MAIN();
