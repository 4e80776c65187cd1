// Cost of stepping our physics world against bare Box2D on the same scene:
// bodies dropped into an open box and left to pile up. Both worlds get the
// same bodies, shapes, materials and iterations; ours also collects and
// publishes every step's contacts, as the game needs. Prints the median time
// per step, steps per second and the ratio (budget: 1.25).

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/log/log.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/physics_world.h"

namespace {

using Clock = std::chrono::steady_clock;
using pomki::BodyDef;
using pomki::BodyId;
using pomki::BodyType;
using pomki::PhysicsWorld;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kSteps = 600;
constexpr int kRounds = 5;

struct Scene {
    const char* name;
    int bodies;
    bool mixed;   // circles, boxes and hexagons; else circles only
    float size;   // body radius
    float width;  // inside of the box
};

// Where body i starts and what it is: the same for both worlds.
struct Spawn {
    b2Vec2 position;
    float angle;
    int kind;  // 0 circle, 1 box, 2 hexagon
};

std::vector<Spawn> Spawns(const Scene& scene) {
    std::vector<Spawn> out;
    int perRow = static_cast<int>(scene.width / (2.2f * scene.size));
    for (int i = 0; i < scene.bodies; ++i) {
        float x = -scene.width / 2 + scene.size * 1.1f + (i % perRow) * 2.2f * scene.size +
                  (i / perRow % 2) * 0.3f * scene.size;
        float y = 1.0f + scene.size + (i / perRow) * 2.2f * scene.size;
        out.push_back({{x, y}, 0.37f * i, scene.mixed ? i % 3 : 0});
    }
    return out;
}

std::vector<b2Vec2> Hexagon(float r) {
    std::vector<b2Vec2> points;
    for (int k = 0; k < 6; ++k)
        points.emplace_back(r * std::cos(k * b2_pi / 3), r * std::sin(k * b2_pi / 3));
    return points;
}

// The container: floor and two walls, 30 high.
struct Wall {
    b2Vec2 center;
    b2Vec2 size;
};
std::vector<Wall> Walls(const Scene& scene) {
    float w = scene.width;
    return {{{0.0f, 0.0f}, {w + 2.0f, 1.0f}},
            {{-w / 2 - 0.5f, 15.0f}, {1.0f, 30.0f}},
            {{w / 2 + 0.5f, 15.0f}, {1.0f, 30.0f}}};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void RunOurs(const Scene& scene, std::vector<double>& times) {
    PhysicsWorld world;
    for (const Wall& wall : Walls(scene)) {
        BodyDef def;
        def.position = pomki::FromB2(wall.center);
        world.CreateShape(world.CreateBody(def),
                          pomki::BoxGeometry{{0, 0}, pomki::FromB2(wall.size), 0});
    }
    std::vector<pomki::Vector2> hexagon = pomki::FromB2(Hexagon(scene.size));
    for (const Spawn& s : Spawns(scene)) {
        BodyDef def;
        def.type = BodyType::Dynamic;
        def.position = pomki::FromB2(s.position);
        def.angle = s.angle;
        BodyId body = world.CreateBody(def);
        if (s.kind == 0) {
            world.CreateShape(body, pomki::CircleGeometry{{0, 0}, scene.size});
        } else if (s.kind == 1) {
            world.CreateShape(
                body, pomki::BoxGeometry{{0, 0}, {1.6f * scene.size, 1.6f * scene.size}, 0});
        } else {
            world.CreateShape(body, pomki::PolygonGeometry{hexagon});
        }
    }
    for (int i = 0; i < kSteps; ++i) {
        auto t0 = Clock::now();
        world.Step(kDt);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
}

void RunBare(const Scene& scene, std::vector<double>& times) {
    b2World world(b2Vec2(0.0f, -9.8f));
    b2FixtureDef fd;
    fd.density = 1.0f;
    fd.friction = 0.2f;
    for (const Wall& wall : Walls(scene)) {
        b2BodyDef bd;
        bd.position = wall.center;
        b2PolygonShape box;
        box.SetAsBox(wall.size.x / 2, wall.size.y / 2);
        fd.shape = &box;
        world.CreateBody(&bd)->CreateFixture(&fd);
    }
    std::vector<b2Vec2> hexagon = Hexagon(scene.size);
    for (const Spawn& s : Spawns(scene)) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = s.position;
        bd.angle = s.angle;
        b2Body* body = world.CreateBody(&bd);
        b2CircleShape circle;
        circle.m_radius = scene.size;
        b2PolygonShape polygon;
        if (s.kind == 1) polygon.SetAsBox(0.8f * scene.size, 0.8f * scene.size);
        if (s.kind == 2) polygon.Set(hexagon.data(), static_cast<int>(hexagon.size()));
        fd.shape = s.kind == 0 ? static_cast<b2Shape*>(&circle) : &polygon;
        body->CreateFixture(&fd);
    }
    for (int i = 0; i < kSteps; ++i) {
        auto t0 = Clock::now();
        world.Step(kDt, 8, 3);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
}

}  // namespace

int main() {
    pomki::Log::SetConsole(false);
    const Scene scenes[] = {
        {"200 mixed bodies", 200, true, 0.3f, 10.0f},
        {"1000 circles", 1000, false, 0.15f, 12.0f},
    };
    std::printf("%-18s %12s %12s %12s %12s %7s\n", "scene (600 steps)", "ours ms", "bare ms",
                "ours step/s", "bare step/s", "ratio");
    for (const Scene& scene : scenes) {
        std::vector<double> ours;
        std::vector<double> bare;
        // Interleaved, so that a slow moment of the machine hits both.
        for (int round = 0; round < kRounds; ++round) {
            RunOurs(scene, ours);
            RunBare(scene, bare);
        }
        double o = Median(ours);
        double b = Median(bare);
        std::printf("%-18s %12.4f %12.4f %12.0f %12.0f %7.3f\n", scene.name, o, b, 1000.0 / o,
                    1000.0 / b, o / b);
    }
    return 0;
}
