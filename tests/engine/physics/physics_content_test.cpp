/*
 * Loads physics settings and scenes from YAML and checks both the values that arrive and the way
 * bad files are refused. The settings tests call PhysicsSettings::Load directly or start a
 * PhysicsSystem, which logs a refused file and carries on with defaults. The scene tests load
 * through the fixture's world, then read the components, and for shapes and joints the physics
 * server behind them. Refusals are checked down to the file and, where known, the line and column,
 * since that is what someone editing the file needs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/physics/physics_test_world.h"
#include "platform/content/content.h"
#include "platform/content/load_error.h"
#include "platform/log/log.h"
#include "platform/physics2d/hinge_joint2d.h"
#include "platform/physics2d/physics2d.h"
#include "support/temp_dir.h"

namespace pomki::test {
namespace {

TEST(PhysicsSettingsTest, ProjectSettingsGiveGravityIterationsAndTheLayerMatrix) {
    Content content(PhysicsContent());
    PhysicsSettings s = PhysicsSettings::Load(content);
    EXPECT_EQ(s.gravity, (Vector2{0, -9.8f}));
    EXPECT_EQ(s.velocityIterations, 8);
    EXPECT_EQ(s.positionIterations, 3);
    EXPECT_TRUE(s.queriesHitTriggers);
    EXPECT_THAT(s.ignoredLayerPairs, testing::ElementsAre(std::pair{12, 0}, std::pair{13, 14}));
}

// An empty folder has no settings file, which is not an error: gravity takes its default and no
// layer pair is ignored.
TEST(PhysicsSettingsTest, NoSettingsFileMeansTheDefaults) {
    TempDir dir;
    Content content(dir.path());
    PhysicsSettings s = PhysicsSettings::Load(content);
    EXPECT_EQ(s.gravity, (Vector2{0, -9.8f}));
    EXPECT_TRUE(s.ignoredLayerPairs.empty());
}

// One faulty settings text and the place where the error must point. Line and column both count
// from 1.
struct BadSettings {
    const char* name;
    const char* text;
    int line;
    int column;
};

class PhysicsSettingsRefusedTest : public testing::TestWithParam<BadSettings> {};

TEST_P(PhysicsSettingsRefusedTest, BadSettingsAreRefusedWithTheirPosition) {
    TempDir dir;
    // An ofstream does not create folders, so the folder has to exist before the files are
    // written.
    std::filesystem::create_directories(dir.path() / "ProjectSettings");
    // Default is the one layer named here, which is what makes "Nowhere" unknown in the first
    // case. Each temporary stream closes at the end of its statement, so the text is on disk
    // before Content reads it.
    std::ofstream(dir.path() / "ProjectSettings" / "Layers.yaml") << "layers:\n  Default: 0\n";
    std::ofstream(dir.path() / "ProjectSettings" / "Physics2D.yaml") << GetParam().text;
    Content content(dir.path());
    try {
        PhysicsSettings::Load(content);
        // FAIL() records the failure and returns from the test, so it does not end up in the
        // handler below.
        FAIL() << "accepted";
    } catch (const LoadError& e) {
        EXPECT_THAT(e.file(), testing::EndsWith("Physics2D.yaml"));
        EXPECT_EQ(e.line(), GetParam().line);
        EXPECT_EQ(e.column(), GetParam().column);
    }
}

// The column points at the faulty value itself, not at the start of its line. In "  - [Default,
// Nowhere]" the bracket is column 5 and Nowhere starts at column 15; a list of the wrong length is
// reported at its bracket, and an unknown key at the key.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsSettingsRefusedTest,
    testing::Values(BadSettings{"unknownLayer", "ignoreCollisions:\n  - [Default, Nowhere]\n", 2,
                                15},
                    BadSettings{"layerOutOfRange", "ignoreCollisions:\n  - [0, 32]\n", 2, 9},
                    BadSettings{"notAPair", "ignoreCollisions:\n  - [0]\n", 2, 5},
                    BadSettings{"nanGravity", "gravity: [0, .nan]\n", 1, 14},
                    BadSettings{"noIterations", "velocityIterations: 0\n", 1, 21},
                    BadSettings{"unknownKey", "gravty: [0, -9.8]\n", 1, 1}),
    [](const auto& info) { return info.param.name; });

TEST(PhysicsSettingsTest, SystemOverARefusedFileLogsItAndUsesTheDefaults) {
    // The console switch is global, so the last line turns it back on. The checks between are
    // EXPECTs, which do not leave the test early, so that line is reached.
    Log::SetConsole(false);
    LogCapture log;
    WorldSettings settings;
    settings.contentDir = PhysicsContent() / "refused";
    World world(settings);
    PhysicsSystem system(world);
    EXPECT_TRUE(log.Contains("Physics2D.yaml:3:"));
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_EQ(system.server().Gravity().y, -9.8f);
    EXPECT_TRUE(system.server().LayersCollide(0, 0));
    Log::SetConsole(true);
}

class PhysicsContentTest : public PhysicsWorldTest {};

TEST_F(PhysicsContentTest, SceneFileAuthorsBodiesCollidersMaterialsAndJoints) {
    std::string error;
    // An ASSERT, because the objects found below are used without a null check and exist only if
    // the scene has loaded.
    ASSERT_TRUE(world_->LoadSceneNow("Bodies", &error)) << error;
    auto* crate = World::Get().Find("Crate")->GetComponent<Rigidbody2D>();
    EXPECT_EQ(crate->mass(), 3);
    EXPECT_EQ(crate->gravityScale(), 0.5f);
    EXPECT_EQ(crate->angularDrag(), 0.2f);
    auto* crateBox = crate->gameObject()->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(crateBox->sharedMaterial());
    EXPECT_EQ(crateBox->sharedMaterial()->friction, 0.7f);
    // A material without a name of its own has an empty one, unlike the ground's material, which
    // carries the name "Bouncy".
    EXPECT_EQ(crateBox->sharedMaterial()->name, "");

    auto* ground = World::Get().Find("Ground")->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(ground->sharedMaterial());
    EXPECT_EQ(ground->sharedMaterial()->name, "Bouncy");
    EXPECT_EQ(ground->sharedMaterial()->bounciness, 0.9f);
    // Brings the physics server up to date with the scene without a step, so the ground's shape is
    // there to be read by its first id.
    Physics2D::SyncTransforms();
    EXPECT_EQ(physics().server().Def(ground->shapeIds()[0])->restitution, 0.9f);

    auto* ball = World::Get().Find("Ball")->GetComponent<Rigidbody2D>();
    EXPECT_EQ(ball->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_TRUE(ball->useAutoMass());

    auto* hinge = World::Get().Find("Hinge")->GetComponent<HingeJoint2D>();
    EXPECT_EQ(hinge->connectedBody(), crate);
    EXPECT_TRUE(hinge->useLimits());
    EXPECT_EQ(hinge->limits().min, -30);
    EXPECT_EQ(hinge->limits().max, 45);
    EXPECT_EQ(hinge->motor().motorSpeed, 90);
    EXPECT_EQ(hinge->motor().maxMotorTorque, 50);
    // The joint is looked up in the server after a frame has run; the checks above need just the
    // component's fields.
    Frames(1);
    EXPECT_TRUE(physics().server().IsValid(hinge->jointId()));
}

TEST_F(PhysicsContentTest, DumpShowsTheMassTheBodyHas) {
    ASSERT_TRUE(world_->LoadSceneNow("Bodies"));
    auto* ball = World::Get().Find("Ball")->GetComponent<Rigidbody2D>();
    // The scene makes this ball kinematic. It is made dynamic so that its automatic mass counts,
    // and the dump must then show the worked-out mass, about 1.57.
    ball->SetBodyType(RigidbodyType2D::Dynamic);
    const FieldInfo* mass = Rigidbody2D::StaticClass().FindField("mass");
    ASSERT_NE(mass, nullptr);
    // From its circle's density: 2 × π × 0.5².
    EXPECT_EQ(mass->dump(*ball).ToString(), Json::Float(2 * 3.14159265f * 0.25f).ToString());
}

TEST_F(PhysicsContentTest, NonFiniteNumbersInASceneAreRefusedWithTheirPosition) {
    for (const char* scene : {"NotFinite", "NotFiniteJoint"}) {
        // A fresh string for each scene, so a message from the first cannot satisfy the checks on
        // the second.
        std::string error;
        EXPECT_FALSE(world_->LoadSceneNow(scene, &error)) << scene;
        EXPECT_THAT(error, testing::HasSubstr(std::string(scene) + ".yaml:"));
        EXPECT_THAT(error, testing::HasSubstr("finite"));
    }
}

TEST_F(PhysicsContentTest, UnknownMaterialIsRefused) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "scenes");
    std::ofstream(dir.path() / "scenes" / "Odd.yaml")
        << "objects:\n  - name: A\n    components:\n"
           "      - {type: CircleCollider2D, sharedMaterial: Velvet}\n";
    // Reads the temporary folder through its own Content, apart from the fixture's world.
    // BuildScene throws the LoadError itself, where LoadSceneNow returns false and fills in a
    // string.
    Content content(dir.path());
    try {
        content.BuildScene("Odd");
        FAIL() << "accepted";
    } catch (const LoadError& e) {
        // The component entry with the material is the fourth line of the text written above.
        EXPECT_EQ(e.line(), 4);
        EXPECT_THAT(e.reason(), testing::HasSubstr("Velvet"));
    }
}

}  // namespace
}  // namespace pomki::test
