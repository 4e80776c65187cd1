// Drawing costs: completing a ten-second stroke (600 points, one a frame:
// 1,199 pieces, their outline, its convex pieces, the rendered polyline) and a stage frame
// with 20 finished lines carrying blocks. Run with
// --benchmark_repetitions=10 --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "bench_world.h"
#include "core/game_manager.h"
#include "line/line_creator.h"
#include "line/line_parent.h"
#include "platform/core/registry.h"
#include "platform/core/system_registry.h"
#include "platform/core/world.h"
#include "platform/graphics/render_system.h"
#include "platform/log/log.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {
namespace {

struct StageWorld : BenchWorld {
    // Without drawing: the stage budget is logic and physics (drawing has its own benchmark).
    explicit StageWorld(bool draw = false) {
        if (!draw) world->GetSystem<RenderSystem>()->SetDrawing(false);
        world->LoadSceneNow("StarterStage");
        world->Frame(1.0 / 60.0);
    }
};

// A stroke of `points` points on a gentle wave, drawn piece by piece.
LineParent* DrawStroke(LineCreator& creator, int points, float y) {
    creator.InitializeLineParams({-4.5f, y, 0});
    LineParent* line = creator._lineParent.get();
    for (int i = 0; i < points; ++i) {
        float x = -4.5f + 9.0f * i / points;
        line->CreateChildren({x, y + 0.3f * std::sin(i * 0.05f), 0}, *creator.childCircle,
                             *creator.childRectangle);
    }
    return line;
}

void BM_Complete600PointStroke(benchmark::State& state) {
    StageWorld stage;
    LineCreator* creator = stage.world->FindObjectOfType<LineCreator>();
    for (auto _ : state) {
        state.PauseTiming();
        LineParent* line = DrawStroke(*creator, 600, 2);
        state.ResumeTiming();
        creator->CompleteLineDraw();
        state.PauseTiming();
        state.counters["outlinePoints"] = line->outlinePointCount();
        GameObject::DestroyImmediate(line->gameObject());
        stage.world->Frame(1.0 / 60.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Complete600PointStroke)->Unit(benchmark::kMillisecond);

void BM_FrameWith20LoadedLines(benchmark::State& state) {
    StageWorld stage;
    LineCreator* creator = stage.world->FindObjectOfType<LineCreator>();
    for (int i = 0; i < 20; ++i) {
        float y = -7 + i * 0.9f;
        DrawStroke(*creator, 30, y);
        creator->CompleteLineDraw();
        LineParent* line = stage.world->FindObjectsOfType<LineParent>().back();
        line->GetComponent<Rigidbody2D>()->SetBodyType(
            RigidbodyType2D::Static);  // shelves that hold
        line->HP = line->MaxHP = 1e9f;
        GameObject* block = stage.world->CreateObject("Block");
        block->transform().SetPosition({0, y + 0.5f, 0});
        block->AddComponent<Rigidbody2D>();
        block->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.6f});
    }
    for (int i = 0; i < 60; ++i) stage.world->Frame(1.0 / 60.0);  // settle under load
    for (auto _ : state) stage.world->Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWith20LoadedLines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pomki

BENCHMARK_MAIN();
