// Cost of physics in play: a frame of the world with 200 bodies (a Rigidbody2D,
// a collider and a SpriteRenderer each, as a stage's bodies carry them) falling
// into an open box over a goal zone, against bare Box2D stepping the same bodies
// and the same zone with the same settings. The frame also moves every body's
// pose to its transform and delivers the contact and trigger callbacks.
//
// How the bodies listen:
//   silent          nobody hears a contact (the renderers do not)
//   as in a stage   a third of the bodies wear as a drawn line does (each step
//                   something touches them, they read all their contacts), a
//                   third hear what hits them, as the character does, and the
//                   goal zone counts the bodies that come and go
//   all hear all    every body hears every begin and stay, and reads its points
// Each is read twice: the physics step alone (syncing the bodies, the world
// step, the write-back and the callbacks: what the runner's --frame-times
// calls physics) and the whole frame, which also walks every component's
// frame hooks. The budget is the physics step "as in a stage" against bare
// Box2D: 1.25 (goal 1.1). Medians per frame, also apart for the falling half
// of the run and the settled half.

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/physics_system.h"
#include "platform/physics2d/polygon_collider2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace pomki {

// Wears like a drawn line: every stay, it reads all its contacts and sums what
// presses down on it.
class BenchWear : public Component {
    POMKI_COMPONENT(BenchWear, Component)
  public:
    float pressed = 0;
    void OnCollisionStay2D(const Collision2D& c) override {
        Collider2D* own = c.otherCollider.get();
        if (!own) return;
        int n = own->GetContacts(contacts_);
        for (int i = 0; i < n; ++i) {
            const ContactPoint2D& p = contacts_[i];
            if (p.rigidbody.get() && p.normal.y < 0) pressed -= p.normal.y;
        }
    }

  private:
    std::array<ContactPoint2D, 20> contacts_{};
};
POMKI_REGISTER(BenchWear);

// Hears what hits it, as the character does: the other's tag and the impact.
class BenchImpact : public Component {
    POMKI_COMPONENT(BenchImpact, Component)
  public:
    int hits = 0;
    void OnCollisionEnter2D(const Collision2D& c) override {
        GameObject* other = c.gameObject.get();
        if (other && other->CompareTag("Rock") && c.relativeVelocity().magnitude() > 1) ++hits;
    }
};
POMKI_REGISTER(BenchImpact);

// Counts the bodies inside, as a goal zone does.
class BenchGoal : public Component {
    POMKI_COMPONENT(BenchGoal, Component)
  public:
    int inside = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++inside; }
    void OnTriggerExit2D(Collider2D&) override { --inside; }
};
POMKI_REGISTER(BenchGoal);

// Hears every collision of its object and reads its points.
class BenchHearAll : public Component {
    POMKI_COMPONENT(BenchHearAll, Component)
  public:
    float heard = 0;
    void OnCollisionEnter2D(const Collision2D& c) override { Hear(c); }
    void OnCollisionStay2D(const Collision2D& c) override { Hear(c); }

  private:
    void Hear(const Collision2D& c) {
        for (const ContactPoint2D& p : c.contacts()) heard += p.normalImpulse;
    }
};
POMKI_REGISTER(BenchHearAll);

namespace {

using Clock = std::chrono::steady_clock;

enum class Listening { Silent, Stage, All };

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrames = 600;
constexpr int kRounds = 5;
constexpr int kBodies = 200;
constexpr float kSize = 0.3f;
constexpr float kWidth = 10.0f;
constexpr float kFriction = 0.4f;  // the components' default surface
constexpr Vector2 kGoalCenter{0.0f, 2.0f};
constexpr Vector2 kGoalSize{6.0f, 3.0f};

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

// Frame times of all rounds, apart for the falling and the settled half of each run.
struct Times {
    std::vector<double> all;
    std::vector<double> falling;
    std::vector<double> settled;
    void Add(int frame, double ms) {
        all.push_back(ms);
        (frame < kFrames / 2 ? falling : settled).push_back(ms);
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Millis(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

void RunComponents(Listening listening, Times& frames, Times& physics) {
    auto dir = std::filesystem::temp_directory_path() / "pomki-bench-physics2d";
    auto world = std::make_unique<World>(WorldSettings{{}, dir / "data", dir / "cache"});
    world->SetMeasureFrameCost(true);
    world->AddSystem(std::make_unique<PhysicsSystem>(*world));
    for (const Wall& wall : Walls()) {
        GameObject* o = world->CreateObject("Wall");
        o->transform().SetPosition(wall.center);
        o->AddComponent<BoxCollider2D>()->SetSize(wall.size);
        o->AddComponent<SpriteRenderer>();
    }
    GameObject* goal = world->CreateObject("GoalZone");
    goal->transform().SetPosition(kGoalCenter);
    auto* zone = goal->AddComponent<BoxCollider2D>();
    zone->SetSize(kGoalSize);
    zone->SetIsTrigger(true);
    if (listening == Listening::Stage) goal->AddComponent<BenchGoal>();
    std::vector<Vector2> hexagon = Hexagon();
    int index = 0;
    for (const Spawn& s : Spawns()) {
        GameObject* o = world->CreateObject("Body");
        o->SetTag(index % 3 == 2 ? "Rock" : "Untagged");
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
        o->AddComponent<SpriteRenderer>();
        if (listening == Listening::Stage && index % 3 == 0) o->AddComponent<BenchWear>();
        if (listening == Listening::Stage && index % 3 == 1) o->AddComponent<BenchImpact>();
        if (listening == Listening::All) o->AddComponent<BenchHearAll>();
        ++index;
    }
    for (int i = 0; i < kFrames; ++i) {
        auto t0 = Clock::now();
        world->Frame(kDt);
        frames.Add(i, Millis(t0));
        physics.Add(i, world->lastFrameCost().physicsMs);
    }
    world.reset();
    std::filesystem::remove_all(dir);
}

void RunServer(Times& times) {
    PhysicsWorld world;
    ShapeDef shape;
    shape.friction = kFriction;
    for (const Wall& wall : Walls()) {
        BodyDef def;
        def.position = {wall.center.x, wall.center.y};
        world.CreateShape(world.CreateBody(def), BoxGeometry{{0, 0}, {wall.size.x, wall.size.y}, 0},
                          shape);
    }
    BodyDef goal;
    goal.position = kGoalCenter;
    ShapeDef sensor = shape;
    sensor.sensor = true;
    world.CreateShape(world.CreateBody(goal), BoxGeometry{{0, 0}, kGoalSize, 0}, sensor);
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
        times.Add(i, Millis(t0));
    }
}

// Box2D alone, as the server sets it up: same gravity, iterations, sleep and
// continuous collision, shapes, densities, friction and the zone's sensor.
void RunBare(Times& times) {
    WorldDef settings;
    b2World world(b2Vec2(settings.gravity.x, settings.gravity.y));
    world.SetAllowSleeping(settings.allowSleep);
    world.SetContinuousPhysics(settings.continuous);
    b2FixtureDef fd;
    fd.density = 1.0f;
    fd.friction = kFriction;
    for (const Wall& wall : Walls()) {
        b2BodyDef bd;
        bd.position.Set(wall.center.x, wall.center.y);
        b2PolygonShape box;
        box.SetAsBox(wall.size.x / 2, wall.size.y / 2);
        fd.shape = &box;
        world.CreateBody(&bd)->CreateFixture(&fd);
    }
    {
        b2BodyDef bd;
        bd.position.Set(kGoalCenter.x, kGoalCenter.y);
        b2PolygonShape box;
        box.SetAsBox(kGoalSize.x / 2, kGoalSize.y / 2);
        b2FixtureDef zone = fd;
        zone.shape = &box;
        zone.isSensor = true;
        world.CreateBody(&bd)->CreateFixture(&zone);
    }
    std::vector<b2Vec2> hexagon;
    for (Vector2 p : Hexagon()) hexagon.emplace_back(p.x, p.y);
    for (const Spawn& s : Spawns()) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(s.position.x, s.position.y);
        bd.angle = s.degrees * mathf::kDeg2Rad;
        b2Body* body = world.CreateBody(&bd);
        b2CircleShape circle;
        circle.m_radius = kSize;
        b2PolygonShape polygon;
        if (s.kind == 1) polygon.SetAsBox(0.8f * kSize, 0.8f * kSize);
        if (s.kind == 2) polygon.Set(hexagon.data(), static_cast<int>(hexagon.size()));
        fd.shape = s.kind == 0 ? static_cast<b2Shape*>(&circle) : &polygon;
        body->CreateFixture(&fd);
    }
    for (int i = 0; i < kFrames; ++i) {
        auto t0 = Clock::now();
        world.Step(kDt, settings.velocityIterations, settings.positionIterations);
        times.Add(i, Millis(t0));
    }
}

void Print(const char* name, const Times& t, const Times& bare) {
    double all = Median(t.all);
    double falling = Median(t.falling);
    double settled = Median(t.settled);
    std::printf("  %-32s %8.4f %6.3f   %8.4f %6.3f   %8.4f %6.3f\n", name, all,
                all / Median(bare.all), falling, falling / Median(bare.falling), settled,
                settled / Median(bare.settled));
}

}  // namespace
}  // namespace pomki

int main(int argc, char** argv) {
    pomki::Log::SetConsole(false);
    // `--profile bare|stage|silent|all [ROUNDS]`: runs only bare Box2D or that
    // listening, for a profiler.
    if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--profile") {
        std::string which = argv[2];
        int rounds = argc == 4 ? std::max(1, std::atoi(argv[3])) : pomki::kRounds * 4;
        pomki::Times frames;
        pomki::Times physics;
        if (which == "bare") {
            for (int round = 0; round < rounds; ++round) pomki::RunBare(physics);
            std::printf("bare step median %.4f ms\n", pomki::Median(physics.all));
            return 0;
        }
        pomki::Listening listening = which == "stage"    ? pomki::Listening::Stage
                                     : which == "silent" ? pomki::Listening::Silent
                                                         : pomki::Listening::All;
        for (int round = 0; round < rounds; ++round)
            pomki::RunComponents(listening, frames, physics);
        std::printf("physics step median %.4f ms\n", pomki::Median(physics.all));
        return 0;
    }
    pomki::Times bare;
    pomki::Times server;
    pomki::Times frame[3];
    pomki::Times physics[3];
    const pomki::Listening order[3] = {pomki::Listening::Stage, pomki::Listening::Silent,
                                       pomki::Listening::All};
    // Interleaved, so that a slow moment of the machine hits all of them.
    for (int round = 0; round < pomki::kRounds; ++round) {
        pomki::RunBare(bare);
        pomki::RunComponents(order[0], frame[0], physics[0]);
        pomki::RunServer(server);
        pomki::RunComponents(order[1], frame[1], physics[1]);
        pomki::RunComponents(order[2], frame[2], physics[2]);
    }
    const char* names[3] = {"as in a stage", "silent", "all hear all"};
    std::printf("%d bodies, %d frames x %d rounds; median ms per frame and ratio to bare Box2D\n",
                pomki::kBodies, pomki::kFrames, pomki::kRounds);
    std::printf("  %-32s %15s   %15s   %15s\n", "", "whole run", "falling half", "settled half");
    pomki::Print("bare Box2D step", bare, bare);
    pomki::Print("server step", server, bare);
    for (int i = 0; i < 3; ++i) {
        pomki::Print((std::string("physics step, ") + names[i]).c_str(), physics[i], bare);
        pomki::Print((std::string("whole frame, ") + names[i]).c_str(), frame[i], bare);
    }
    std::printf("budget: physics step as in a stage <= 1.25 x bare Box2D (goal 1.1)\n");
    return 0;
}
