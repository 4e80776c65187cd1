// A stage-like frame drawn through the render system, headless at 360 x 640: about forty
// sprites (shapes, gradients, a tiled strap), ten drawn lines of a hundred points, a playing
// particle system and the character, some of them moving. Budget: 4 ms a frame.
//
//   ./render_stage_frame                (prints the median of the repetitions)

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/core/world.h"
#include "platform/graphics/line_renderer.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/render_system.h"
#include "platform/graphics/skinned_mesh_renderer.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/log/log.h"

namespace pomki {
namespace {

// Builds the whole scene once in its constructor and steps it through Frame, which the warm-up and
// the timed loop share. Objects belong to the world, so the raw pointers kept here are valid only
// while the world lives. Building and warming up happen before the benchmark's loop starts, so
// their cost stays out of the measured time.
struct Stage {
    // The process id keeps runs going on at the same time in separate folders. Declared before the
    // world because the constructor derives the data and cache paths from it.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pomki-bench-" + std::to_string(getpid()));
    std::unique_ptr<World> world;
    RenderSystem* render = nullptr;  // owned by the world
    // Filled in a fixed order, 14 rocks and then 4 stars; Frame tells the two apart by index
    // alone.
    std::vector<Transform*> moving;

    Stage() {
        world =
            std::make_unique<World>(WorldSettings{POMKI_CONTENT_DIR, dir / "data", dir / "cache"});
        render = world->AddSystem(RenderSystem::CreateHeadless(*world));

        auto make = [&](const std::string& name, Vector3 at) {
            GameObject* o = world->CreateObject(name);
            o->transform().SetLocalPosition(at);
            return o;
        };
        auto sprite = [&](const std::string& name, Vector3 at, SpriteShape shape, Vector2 size,
                          Color color) {
            auto* s = make(name, at)->AddComponent<SpriteRenderer>();
            s->shape = shape;
            s->size = size;
            s->color = color;
            return s;
        };

        GameObject* cam = make("Main Camera", {0, 0, -10});
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 10;
        camera->backgroundColor = {0.88f, 0.93f, 0.97f, 1};

        // Ground, walls and platforms.
        auto* ground = sprite("Ground", {0, -9}, SpriteShape::RoundedBox, {11.25f, 2},
                              {0.27f, 0.51f, 0.2f, 1});
        ground->fill = SpriteFill::Linear;
        ground->gradientColor = {0.47f, 0.75f, 0.35f, 1};
        ground->cornerRadius = 0.3f;
        sprite("WallL", {-5.4f, 0}, SpriteShape::Box, {0.4f, 16}, {0.45f, 0.38f, 0.3f, 1});
        sprite("WallR", {5.4f, 0}, SpriteShape::Box, {0.4f, 16}, {0.45f, 0.38f, 0.3f, 1});
        for (int i = 0; i < 6; ++i) {
            // Each platform sits further right, higher and steeper than the last: i = 0 is at (-4,
            // -4) and level, i = 5 at (4, 0.5) and turned 15 degrees.
            auto* p = sprite("Platform" + std::to_string(i), {-4 + 1.6f * i, -4 + 0.9f * i},
                             SpriteShape::RoundedBox, {2.4f, 0.4f}, {0.43f, 0.35f, 0.27f, 1});
            p->transform().SetLocalEulerAngles({0, 0, 3.0f * i});
            p->outlineWidth = 0.05f;
        }
        // Rocks, balls, stars, hearts and capsules; the rocks roll.
        for (int i = 0; i < 14; ++i) {
            // The factor cycles through four diameters, 0.6, 0.69, 0.78 and 0.87, so the circles
            // are not all one size.
            auto* rock =
                sprite("Rock" + std::to_string(i), {-4.5f + 0.7f * i, 3}, SpriteShape::Circle,
                       Vector2{0.6f, 0.6f} * (1 + 0.15f * (i % 4)), {0.55f, 0.55f, 0.59f, 1});
            rock->sortingOrder = 1;
            moving.push_back(&rock->transform());
        }
        for (int i = 0; i < 6; ++i) {
            auto* ball = sprite("Ball" + std::to_string(i), {-4 + 1.6f * i, 7}, SpriteShape::Circle,
                                {1.2f, 1.2f}, {1, 0.98f, 0.9f, 1});
            ball->fill = SpriteFill::Radial;
            ball->gradientColor = {0.94f, 0.67f, 0.24f, 1};
            ball->gradientCenter = {-0.3f, 0.3f};
        }
        for (int i = 0; i < 4; ++i) {
            auto* star = sprite("Star" + std::to_string(i), {-3.0f + 2 * i, 5}, SpriteShape::Star,
                                {1, 1}, {0.98f, 0.8f, 0.16f, 1});
            // Stars must be added after all the rocks, since Frame lifts the entries from index 14
            // on.
            moving.push_back(&star->transform());
            sprite("Heart" + std::to_string(i), {-3.0f + 2 * i, 8.6f}, SpriteShape::Heart,
                   {0.6f, 0.6f}, {0.92f, 0.27f, 0.39f, 1});
        }
        for (int i = 0; i < 3; ++i) {
            sprite("Capsule" + std::to_string(i), {-3.0f + 3 * i, 1}, SpriteShape::Capsule,
                   {1.6f, 0.5f}, {0.63f, 0.43f, 0.86f, 1});
        }
        // A conveyor strap, tiled.
        Image stripes(16, 16);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                stripes.Set(x, y, x < 8 ? Rgba8{190, 120, 60, 255} : Rgba8{120, 70, 30, 255});
            }
        }
        auto* strap = sprite("Strap", {-1, -7.35f}, SpriteShape::Box, {6, 0.5f}, {1, 1, 1, 1});
        strap->sprite = std::make_shared<Texture2D>(std::move(stripes), "stripes");
        strap->drawMode = SpriteDrawMode::Tiled;
        // At 32 pixels per unit the 16-pixel picture covers half a unit, so the 6 by 0.5 strap
        // takes 12 repeats in a single row.
        strap->pixelsPerUnit = 32;

        // The player's lines, sharing the line material.
        auto lineMaterial = Material::Create(Shader::Find("Shader Forge/Line"));
        lineMaterial->SetColor("_OverlayColor", {0.16f, 0.16f, 0.16f, 1});
        for (int l = 0; l < 10; ++l) {
            auto* line = make("Line" + std::to_string(l), {})->AddComponent<LineRenderer>();
            line->SetMaterial(lineMaterial);
            line->startWidth = 0.25f;
            line->endWidth = 0.35f;
            line->roundCaps = true;
            for (int i = 0; i < 100; ++i) {
                // Dividing by 99, not 100, makes the last point land on t = 1, so a line runs from
                // x = -4.5 to exactly 4.5.
                const float t = static_cast<float>(i) / 99;
                // The line number raises the wave by 1.2 and shifts its phase by one radian, so
                // the ten curves differ: their middle heights go from -6 to 4.8.
                line->positions.push_back(
                    {-4.5f + 9 * t, -6 + 1.2f * l + 0.8f * std::sin(6 * t + l), 0});
            }
        }

        // Sparkles under the finger.
        auto* sparkle = make("LineEffect", {1, 2})->AddComponent<ParticleSystem>();
        sparkle->emitShape = ParticleEmitShape::Circle;
        sparkle->startSpeed = 2;
        sparkle->startSize = 0.2f;
        sparkle->startLifetime = 1;
        sparkle->emissionRate = 80;
        sparkle->startColor = {1, 0.85f, 0.3f, 1};
        sparkle->colorOverLifetime = true;
        sparkle->sortingLayerName = "Partcle";

        // The character.
        auto* body = make("Body_Applied", {0, -1.5f})->AddComponent<SkinnedMeshRenderer>();
        body->SetBlendShapeWeight(2, 100);
        body->sortingOrder = 2;

        // 120 steps of 1/60 s are two seconds, twice the particles' one-second lifetime; at 80 a
        // second about 80 are then alive. This has to stay last, once everything is in place.
        for (int i = 0; i < 120; ++i) Frame(i);  // particles up to their steady number
    }

    ~Stage() {
        // Members are destroyed only after this body ends, so the world is released by hand before
        // the folder it was given is deleted.
        world.reset();
        std::filesystem::remove_all(dir);
    }

    // Sets poses from the frame number instead of adding to the previous ones, so the same number
    // gives the same pose. A full turn takes 180 frames, and the height swings by 1 either side of
    // 3, each object one radian ahead of the one before.
    void Frame(int frame) {
        for (size_t i = 0; i < moving.size(); ++i) {
            Transform* t = moving[i];
            t->SetLocalEulerAngles({0, 0, 2.0f * frame});
            Vector3 p = t->localPosition();
            p.y = 3 + std::sin(0.1f * frame + static_cast<float>(i));
            // 14 is the number of rocks; the stars after them swing around 5 instead of 3. Change
            // it together with the rock loop.
            if (i >= 14) p.y += 2;
            t->SetLocalPosition(p);
        }
        // A fixed step keeps the simulated time per frame the same however long drawing takes.
        world->Frame(1.0 / 60.0);
    }
};

void BM_StageFrameThroughTheRenderSystem(benchmark::State& state) {
    Log::SetConsole(false);
    Stage stage;
    // After SkipWithError the loop below runs no iterations, so no return is needed.
    if (!stage.render) state.SkipWithError("no software target");
    // Poses start again from 0, while the particles carry on from the warm-up.
    int frame = 0;
    for (auto _ : state) {
        stage.Frame(frame++);
        benchmark::ClobberMemory();
    }
}
// The function is called afresh for each repetition, so each one builds its own Stage.
BENCHMARK(BM_StageFrameThroughTheRenderSystem)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->MinTime(0.2);

}  // namespace
}  // namespace pomki

BENCHMARK_MAIN();
