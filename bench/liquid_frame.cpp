// A stage frame with 300 live drops of water: an endless spout pouring onto two drawn lines
// that slope into a basin of rising water, every drop resting on a line, on the water's
// surface or on other drops. Budgets: logic + physics 2 ms a frame; drawing that frame at
// 360 x 640, 4 ms. Run with
// --benchmark_repetitions=10 --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "bench_world.h"
#include "gimmicks/liquids/fluid.h"
#include "gimmicks/liquids/liquid_emitter.h"
#include "line/line_creator.h"
#include "line/line_parent.h"
#include "platform/content/content.h"
#include "platform/core/registry.h"
#include "platform/core/system_registry.h"
#include "platform/core/world.h"
#include "platform/graphics/render_system.h"
#include "platform/log/log.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {
namespace {

constexpr int kDrops = 300;

struct LiquidStage : BenchWorld {
    RenderSystem* render = nullptr;
    LiquidEmitter* spout = nullptr;

    LiquidStage() {
        render = world->GetSystem<RenderSystem>();
        // A starter stage for its camera, HUD and line input; its rocks are taken away.
        world->LoadSceneNow("StarterStage");
        for (const char* rock : {"RockLeft", "RockRight"})
            GameObject::DestroyImmediate(world->Find(rock));
        auto place = [&](const char* name, Vector3 at, float rotation = 0) {
            return GameObject::Instantiate(*world->content()->LoadTemplate(name), at, rotation);
        };
        // The water fills the bottom; it never rises past a third of the screen.
        Fluid* water = place("Fluid", {0, -6})->GetComponent<Fluid>();
        water->posY_min = -6;
        water->posY_max = -4;
        water->transform().SetLocalPosition({0, -6, 0});
        // Two sloping shelves that hold drops on their way down.
        LineCreator* creator = world->FindObjectOfType<LineCreator>();
        for (float y : {1.0f, -2.5f}) {
            const float dir = y > 0 ? 1 : -1;
            creator->InitializeLineParams({-3.5f * dir, y, 0});
            LineParent* line = creator->_lineParent.get();
            for (int i = 0; i <= 24; ++i) {
                const float t = i / 24.0f;
                line->CreateChildren({(-3.5f + 6.5f * t) * dir, y - 1.2f * t, 0},
                                     *creator->childCircle, *creator->childRectangle);
            }
            creator->CompleteLineDraw();
            LineParent* done = world->FindObjectsOfType<LineParent>().back();
            done->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
            done->HP = done->MaxHP = 1e9f;
        }
        spout = place("LiquidEmitter", {-4, 6}, -60)->GetComponent<LiquidEmitter>();
        spout->SetUp();
        spout->sec = 1.0f / 30;
        spout->lifeTime = 0;
        spout->maxLiveParticles = kDrops;
        spout->GameStart();
        // Pour until the cap holds 300 live drops and let them settle on what holds them.
        while (spout->liveParticleCount() < kDrops) world->Frame(1.0 / 60.0);
        for (int i = 0; i < 120; ++i) world->Frame(1.0 / 60.0);
        spout->Stop();
    }
};

// Logic and physics: the frame without its drawing.
void BM_FrameWith300Drops(benchmark::State& state) {
    LiquidStage stage;
    stage.world->RemoveSystem(stage.render);
    for (auto _ : state) stage.world->Frame(1.0 / 60.0);
    state.counters["drops"] = stage.spout->liveParticleCount();
}
BENCHMARK(BM_FrameWith300Drops)->Unit(benchmark::kMicrosecond);

// Drawing that frame into the headless 360 x 640 target.
void BM_DrawFrameWith300Drops(benchmark::State& state) {
    LiquidStage stage;
    for (auto _ : state) stage.render->Render();
    state.counters["drops"] = stage.spout->liveParticleCount();
}
BENCHMARK(BM_DrawFrameWith300Drops)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pomki

BENCHMARK_MAIN();
