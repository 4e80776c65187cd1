// Cost of the physics components: a frame of the world with 200 bodies
// (Rigidbody2D and a collider each) falling into an open box, against the
// physics server stepping the same bodies bare. The frame also moves every
// body's pose to its transform and delivers the contact callbacks; with
// "listening", every body also has a component that hears its collisions.
// Prints the median time per frame and step and the ratio (budget: 1.25).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/physics_system.h"
#include "platform/physics2d/polygon_collider2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

// Hears every collision of its object, as a game's relay does.
class Listener : public Component {
    POMKI_COMPONENT(Listener, Component)
  public:
    int heard = 0;
    void OnCollisionEnter2D(const Collision2D& c) override { heard += c.contactCount(); }
    void OnCollisionStay2D(const Collision2D& c) override { heard += c.contactCount(); }
};
POMKI_REGISTER(Listener);

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrames = 600;
constexpr int kRounds = 5;
constexpr int kBodies = 200;
constexpr float kSize = 0.3f;
constexpr float kWidth = 10.0f;
constexpr float kFriction = 0.4f;  // the components' default surface

struct Spawn {
    Vector2 position;
    float degrees;
    int kind;  // 0 circle, 1 box, 2 hexagon
};

std::vector<Spawn> Spawns() {
    std::vector<Spawn> out;
    int perRow = static_cast<int>(kWidth / (2.2f * kSize));
    for (int i = 0; i < kBodies; ++i) {
        float x = -kWidth / 2 + kSize * 1.1f + (i % perRow) * 2.2f * kSize +
                  (i / perRow % 2) * 0.3f * kSize;
        float y = 1.0f + kSize + (i / perRow) * 2.2f * kSize;
        out.push_back({{x, y}, 21.2f * i, i % 3});
    }
    return out;
}

std::vector<Vector2> Hexagon() {
    std::vector<Vector2> points;
    for (int k = 0; k < 6; ++k)
        points.emplace_back(kSize * std::cos(k * mathf::kPi / 3),
                            kSize * std::sin(k * mathf::kPi / 3));
    return points;
}

struct Wall {
    Vector2 center;
    Vector2 size;
};
std::vector<Wall> Walls() {
    return {{{0, 0}, {kWidth + 2, 1}},
            {{-kWidth / 2 - 0.5f, 15}, {1, 30}},
            {{kWidth / 2 + 0.5f, 15}, {1, 30}}};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Millis(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

void RunComponents(bool listening, std::vector<double>& times) {
    auto dir = std::filesystem::temp_directory_path() / "pomki-bench-physics2d";
    auto world = std::make_unique<World>(WorldSettings{{}, dir / "data", dir / "cache"});
    world->AddSystem(std::make_unique<PhysicsSystem>(*world));
    for (const Wall& wall : Walls()) {
        GameObject* o = world->CreateObject("Wall");
        o->transform().SetPosition(wall.center);
        o->AddComponent<BoxCollider2D>()->SetSize(wall.size);
    }
    std::vector<Vector2> hexagon = Hexagon();
    for (const Spawn& s : Spawns()) {
        GameObject* o = world->CreateObject("Body");
        o->transform().SetPosition(s.position);
        o->transform().SetRotationZ(s.degrees);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetUseAutoMass(true);  // density 1, as the bare bodies
        rb->SetAngularDrag(0);
        if (s.kind == 0) {
            o->AddComponent<CircleCollider2D>()->SetRadius(kSize);
        } else if (s.kind == 1) {
            o->AddComponent<BoxCollider2D>()->SetSize({1.6f * kSize, 1.6f * kSize});
        } else {
            o->AddComponent<PolygonCollider2D>()->SetPath(0, hexagon);
        }
        if (listening) o->AddComponent<Listener>();
    }
    for (int i = 0; i < kFrames; ++i) {
        auto t0 = Clock::now();
        world->Frame(kDt);
        times.push_back(Millis(t0));
    }
    world.reset();
    std::filesystem::remove_all(dir);
}

void RunServer(std::vector<double>& times) {
    PhysicsWorld world;
    ShapeDef shape;
    shape.friction = kFriction;
    for (const Wall& wall : Walls()) {
        BodyDef def;
        def.position = {wall.center.x, wall.center.y};
        world.CreateShape(world.CreateBody(def), BoxGeometry{{0, 0}, {wall.size.x, wall.size.y}, 0},
                          shape);
    }
    PolygonGeometry hexagon;
    for (Vector2 p : Hexagon()) hexagon.path.emplace_back(p.x, p.y);
    for (const Spawn& s : Spawns()) {
        BodyDef def;
        def.type = BodyType::Dynamic;
        def.position = {s.position.x, s.position.y};
        def.angle = s.degrees * mathf::kDeg2Rad;
        BodyId body = world.CreateBody(def);
        if (s.kind == 0) {
            world.CreateShape(body, CircleGeometry{{0, 0}, kSize}, shape);
        } else if (s.kind == 1) {
            world.CreateShape(body, BoxGeometry{{0, 0}, {1.6f * kSize, 1.6f * kSize}, 0}, shape);
        } else {
            world.CreateShape(body, hexagon, shape);
        }
    }
    for (int i = 0; i < kFrames; ++i) {
        auto t0 = Clock::now();
        world.Step(kDt);
        times.push_back(Millis(t0));
    }
}

}  // namespace
}  // namespace pomki

int main() {
    pomki::Log::SetConsole(false);
    std::vector<double> plain;
    std::vector<double> listening;
    std::vector<double> server;
    // Interleaved, so that a slow moment of the machine hits all of them.
    for (int round = 0; round < pomki::kRounds; ++round) {
        pomki::RunComponents(false, plain);
        pomki::RunServer(server);
        pomki::RunComponents(true, listening);
    }
    double bare = pomki::Median(server);
    std::printf("%d bodies, %d frames x %d rounds    median ms   ratio\n", pomki::kBodies,
                pomki::kFrames, pomki::kRounds);
    std::printf("  server step                  %10.4f\n", bare);
    std::printf("  components frame             %10.4f  %6.3f\n", pomki::Median(plain),
                pomki::Median(plain) / bare);
    std::printf("  components frame, listening  %10.4f  %6.3f\n", pomki::Median(listening),
                pomki::Median(listening) / bare);
    return 0;
}
