// Engine overhead: a frame of 1,000 objects with three no-op components each,
// and loading a 500-object scene. Run with --benchmark_repetitions=10 to see
// medians.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace pomki {

// Times the world's own work around components whose hooks are empty, so the cost read is that of
// walking and building objects. Each class overrides a different frame hook; the frame benchmark
// adds them in code, while the loading benchmark names them in a scene it writes itself. Both
// prepare their World over a fresh temporary folder before the timed loop.
class NoOpA : public Component {
    POMKI_COMPONENT(NoOpA, Component)
  public:
    void Update() override {}
};
class NoOpB : public Component {
    POMKI_COMPONENT(NoOpB, Component)
  public:
    // The one described field, which the written scene sets on each group.
    float value = 1;
    void FixedUpdate() override {}
    static void Describe(ClassBuilder<NoOpB>& c) { c.Field("value", &NoOpB::value); }
};
class NoOpC : public Component {
    POMKI_COMPONENT(NoOpC, Component)
  public:
    void LateUpdate() override {}
};
POMKI_REGISTER(NoOpA);
POMKI_REGISTER(NoOpB);
POMKI_REGISTER(NoOpC);

namespace {

std::filesystem::path TempFolder() {
    // mkdtemp fills in the X's in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "pomki-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

void BM_FrameOf1000ObjectsWith3Components(benchmark::State& state) {
    Log::SetConsole(false);
    auto dir = TempFolder();
    World world(WorldSettings{{}, dir / "data", dir / "cache"});
    for (int i = 0; i < 1000; ++i) {
        GameObject* o = world.CreateObject("Object" + std::to_string(i));
        o->AddComponent<NoOpA>();
        o->AddComponent<NoOpB>();
        o->AddComponent<NoOpC>();
    }
    // One untimed frame, so that first-frame work on the new objects stays out of the figure.
    world.Frame(1.0 / 60.0);
    for (auto _ : state) world.Frame(1.0 / 60.0);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameOf1000ObjectsWith3Components)->Unit(benchmark::kMicrosecond);

void BM_Load500ObjectScene(benchmark::State& state) {
    Log::SetConsole(false);
    auto dir = TempFolder();
    std::filesystem::create_directories(dir / "content" / "scenes");
    std::ofstream scene(dir / "content" / "scenes" / "Big.yaml");
    scene << "objects:\n";
    // Groups stand on a 10 by 10 grid: group 37 lies at [7, 3].
    for (int i = 0; i < 100; ++i) {
        // One parent with four children: 500 objects in all.
        scene << "  - name: Group" << i << "\n    position: [" << i % 10 << ", " << i / 10
              << "]\n    components:\n      - {type: NoOpA}\n      - {type: NoOpB, value: " << i
              << "}\n    children:\n";
        for (int c = 0; c < 4; ++c) {
            scene << "      - name: Part" << c << "\n        rotation: " << c * 30
                  << "\n        components:\n          - {type: NoOpC}\n";
        }
    }
    // Closing flushes the buffered text; otherwise the load could read a cut-off scene.
    scene.close();
    World world(WorldSettings{dir / "content", dir / "data", dir / "cache"});
    for (auto _ : state) {
        // A failed load is reported as an error, not passed off as a fast one.
        if (!world.LoadSceneNow("Big")) state.SkipWithError("the scene did not load");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Load500ObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pomki

BENCHMARK_MAIN();
