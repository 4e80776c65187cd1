/*
 * Loads scene files and checks both sides of the loader: what it builds from good ones and how it
 * refuses bad ones. The good scenes are loaded into the fixture's world and inspected through
 * Gadget components found by object path. The bad ones are written to a temporary content folder
 * and loaded by a separate World, which must report file, line, column and reason and keep the
 * scene it had. Name checks are tested through the world and directly on Content.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "engine/engine_fixture.h"
#include "platform/content/content.h"
#include "platform/content/template.h"
#include "platform/log/log.h"

namespace pomki::test {
namespace {

class SceneLoadingTest : public EngineTest {
  protected:
    // A failed ASSERT leaves only this helper, not the test that called it, so the test body still
    // runs on after a failed load.
    void Load(const std::string& name) { ASSERT_TRUE(world_->LoadSceneNow(name)); }
    // Gives null both when no object is at the path and when the object has no Gadget. With
    // several Gadgets on one object, use GetComponents instead.
    Gadget* GadgetAt(const std::string& path) {
        GameObject* o = world_->activeScene().FindPath(path);
        return o ? o->GetComponent<Gadget>() : nullptr;
    }
};

TEST_F(SceneLoadingTest, FieldsOfEveryKindAreRead) {
    Load("Wired");
    Gadget* g = GadgetAt("Switch");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->flag);
    EXPECT_EQ(g->count, -4);
    EXPECT_FLOAT_EQ(g->speed, 2.25f);
    EXPECT_EQ(g->label, "ならくへおちた");
    EXPECT_EQ(g->mode, Gadget::Mode::Fly);
    EXPECT_EQ(g->offset, Vector2(1, 2));
    EXPECT_EQ(g->where, Vector3(1, 2, 3));
    // The expected channels are eighths-bit steps of a colour, 128 of 255, which is about 0.502
    // and would not match a plain 0.5.
    EXPECT_FLOAT_EQ(g->tint.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(g->tint.a, 128 / 255.0f);
    EXPECT_EQ(g->numbers, (std::vector<int>{1, 2, 3}));
    // Both kinds of reference are covered: buddy leads to an object, other to a component on an
    // object. Each must be the very instance in the loaded scene.
    EXPECT_EQ(g->buddy.get(), world_->activeScene().FindPath("Panel/Lamp"));
    EXPECT_EQ(g->other.get(), GadgetAt("Target"));
    EXPECT_EQ(g->gameObject()->layer(), 10) << "layer given by its name";
}

TEST_F(SceneLoadingTest, EventListCallsOperationsAndListeners) {
    Load("Wired");
    Gadget* g = GadgetAt("Switch");
    Gadget* target = GadgetAt("Target");
    GameObject* lamp = world_->activeScene().FindPath("Panel/Lamp");
    int heard = 0;
    // A listener added at run time is called along with the list authored in the scene file, and
    // neither replaces the other.
    g->onFire.AddListener([&] { ++heard; });
    // The lamp has to start inactive, or finding it active after Fire would prove nothing.
    EXPECT_FALSE(lamp->activeSelf());
    g->Fire();
    EXPECT_EQ(target->count, 13);
    EXPECT_EQ(target->label, "fired");
    EXPECT_FLOAT_EQ(target->speed, 0.5f);
    EXPECT_TRUE(target->flag);
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_EQ(heard, 1);
    // Destroyed at once, because no frame runs before the next Fire. From here on target must not
    // be read; only heard tells whether the rest of the list still ran.
    GameObject::DestroyImmediate(target->gameObject());
    g->Fire();  // the calls on the destroyed target are skipped
    EXPECT_EQ(heard, 2);
}

TEST_F(SceneLoadingTest, PlacedTemplateTakesItsOverridesAndCopiesAreClones) {
    Load("Wired");
    Gadget* placed = GadgetAt("PlacedWidget");
    ASSERT_NE(placed, nullptr);
    // The placed object has its override, 9, while the copy made further down has 7. Overrides
    // therefore belong to the placement and do not change the template.
    EXPECT_EQ(placed->count, 9);
    EXPECT_EQ(placed->gameObject()->tag(), "Respawn");
    EXPECT_EQ(placed->buddy.get(), world_->activeScene().FindPath("PlacedWidget/Knob"))
        << "template paths start at the template's root";
    EXPECT_FALSE(placed->buddy->activeSelf());

    auto tmpl = world_->content()->LoadTemplate("Widget");
    GameObject* copy = GameObject::Instantiate(*tmpl, Vector3(2, 3, 0), 90);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Widget(Clone)");
    EXPECT_EQ(copy->transform().position(), Vector3(2, 3, 0));
    // The knob ends up at (2, 4), which is (0, 1) away from its parent at (2, 3). Turned back by
    // the 90 degrees given to Instantiate, that is an offset of (1, 0) in the parent's own frame.
    Vector3 knob = copy->transform().Find("Knob")->position();
    EXPECT_NEAR(knob.x, 2, 1e-5);
    EXPECT_NEAR(knob.y, 4, 1e-5) << "the child turns with its rotated parent";
    EXPECT_EQ(copy->GetComponent<Gadget>()->count, 7);
    // A reference inside a template must lead to the copy's own child, not to the knob of the
    // widget already placed in the scene.
    EXPECT_EQ(copy->GetComponent<Gadget>()->buddy.get(),
              copy->transform().Find("Knob")->gameObject());
    // The placed widget's knob is inactive and has not woken, so the single entry can only come
    // from the copy.
    EXPECT_EQ(JournalOf("Knob.Awake").size(), 1u) << "the copy's knob is active and woke";
}

// One broken scene file and the complaint it must cause. The name becomes the test's name, line
// and column count from 1, and reason is only a part of the expected message.
struct BadFile {
    const char* name;
    const char* text;
    int line;
    int column;
    const char* reason;
};

class LoaderErrorTest : public EngineTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(LoaderErrorTest, RefusesWithFileLineColumnAndReasonAndKeepsTheScene) {
    const BadFile& bad = GetParam();
    TempDir content;
    std::filesystem::create_directories(content.path() / "scenes");
    // The templates are copied in so that a case can fail inside a placement of Widget, and not
    // merely because the template is missing.
    std::filesystem::copy(POMKI_TEST_DATA_DIR "/engine/templates", content.path() / "templates");
    std::ofstream(content.path() / "scenes" / "Bad.yaml") << bad.text;
    WorldSettings s;
    s.contentDir = content.path();
    // A data folder of its own, since the fixture has a world too and the two should not share
    // one.
    s.dataDir = dir_.path() / "data2";
    World world(s);
    // Put into the running scene before the load. If the loader cleared or replaced the scene
    // before it had finished checking the file, this object would be gone.
    world.CreateObject("Survivor");
    std::string error;
    EXPECT_FALSE(world.LoadSceneNow("Bad", &error));
    std::string where = (content.path() / "scenes" / "Bad.yaml").string() + ":" +
                        std::to_string(bad.line) + ":" + std::to_string(bad.column) + ": ";
    // Searching backwards from position 0 can only match at the very start, so the message has to
    // begin with the location.
    EXPECT_EQ(error.rfind(where, 0), 0u) << error;
    EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
    EXPECT_NE(world.Find("Survivor"), nullptr) << "the running scene is untouched";
}

// The position marks the part at fault: a wrong key is marked where the key starts and a wrong
// value where the value starts. For example "cuont" after eight spaces is column 9, while "lots"
// in "count: lots" with the same indent is column 16. A new case must have its columns counted in
// the same way.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, LoaderErrorTest,
    ::testing::Values(
        BadFile{"syntax", "objects:\n  - name: A\n    position: [1, 2\n", 4, 1, "end of sequence"},
        BadFile{"unknown component", "objects:\n  - name: A\n    components:\n      - type: Nope\n",
                4, 15, "unknown component type \"Nope\""},
        BadFile{"unknown field",
                "objects:\n  - components:\n      - type: Gadget\n        cuont: 1\n", 4, 9,
                "Gadget has no field \"cuont\""},
        BadFile{"wrong kind",
                "objects:\n  - components:\n      - type: Gadget\n        count: lots\n", 4, 16,
                "expected an integer"},
        BadFile{"bad vector", "objects:\n  - position: [1]\n", 2, 15, "expected [x, y]"},
        BadFile{"unresolved path",
                "objects:\n  - components:\n      - type: Gadget\n        buddy: Nowhere/Else\n", 4,
                16, "no object at path \"Nowhere/Else\""},
        BadFile{
            "component number past the last",
            "objects:\n  - name: T\n    components:\n      - type: Gadget\n        other: T#1\n", 5,
            16, "object \"T\" has no component number 1 of the field's type"},
        BadFile{
            "component number not a number",
            "objects:\n  - name: T\n    components:\n      - type: Gadget\n        other: T#one\n",
            5, 16, "expected \"PATH\" or \"PATH#N\""},
        BadFile{"unknown operation",
                "objects:\n  - name: T\n    components:\n      - type: Gadget\n        onFire:\n"
                "          - {target: T, type: Gadget, method: Explode}\n",
                6, 47, "Gadget has no operation \"Explode\""},
        BadFile{"wrong argument",
                "objects:\n  - name: T\n    components:\n      - type: Gadget\n        onFire:\n"
                "          - {target: T, type: Gadget, method: Add, arg: x}\n",
                6, 57, "expected an integer"},
        BadFile{"unknown template", "objects:\n  - template: Ghost\n", 2, 15,
                "no template \"Ghost\""},
        BadFile{"override missing child",
                "objects:\n  - template: Widget\n    set:\n      \"Nob\": {active: false}\n", 4, 7,
                "no object at \"Nob\""},
        BadFile{"unknown object key", "objects:\n  - nmae: A\n", 2, 5,
                "unknown object key \"nmae\""},
        BadFile{"layer out of range", "objects:\n  - layer: 40\n", 2, 12, "layer number 0 to 31"},
        // Numbers the renderer or the physics cannot take.
        BadFile{"not a number", "objects:\n  - position: [1, .nan]\n", 2, 19,
                "expected a finite number, found \".nan\""},
        BadFile{"infinite field",
                "objects:\n  - components:\n      - type: Gadget\n        speed: -.inf\n", 4, 16,
                "expected a finite number"},
        BadFile{
            "huge sprite",
            "objects:\n  - components:\n      - type: SpriteRenderer\n        size: [4.3e9, 1]\n",
            4, 16, "\"size\" is 4.3e9, outside -1000 to 1000"},
        BadFile{"negative line width",
                "objects:\n  - components:\n      - type: LineRenderer\n        startWidth: -1e5\n",
                4, 21, "\"startWidth\" is -1e5, outside 0 to 100"},
        BadFile{"negative radius",
                "objects:\n  - components:\n      - type: CircleCollider2D\n        radius: -2\n",
                4, 17, "\"radius\" is -2, outside 0 to 1000"},
        BadFile{"huge scale", "objects:\n  - scale: [1, 1e9]\n", 2, 16,
                "\"scale\" is 1e9, outside -1000 to 1000"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "bad vector" becomes
        // "bad_vector". Names must still differ after this replacement. The cast is needed because
        // isalnum is undefined for negative char values.
        std::string n = info.param.name;
        for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

TEST_F(SceneLoadingTest, AComponentReferenceMayNameTheNthOfItsTypeOnAnObject) {
    Load("Twins");
    std::vector<Gadget*> pair = world_->activeScene().FindPath("Pair")->GetComponents<Gadget>();
    std::vector<Gadget*> refs = world_->activeScene().FindPath("Switch")->GetComponents<Gadget>();
    ASSERT_EQ(pair.size(), 2u);
    ASSERT_EQ(refs.size(), 2u);
    // Components are numbered from 0, so #1 is index 1 of the pair.
    EXPECT_EQ(refs[0]->other.get(), pair[1]) << "\"Pair#1\" is the second";
    EXPECT_EQ(refs[1]->other.get(), pair[0]) << "a plain path is the first";
    // Writing a reference back gives the shortest form that reads the same: the number appears
    // only when the component is not the first of its type.
    EXPECT_EQ(FieldCodec<Ref<Gadget>>::Dump(refs[0]->other).ToString(), "\"Pair#1\"");
    EXPECT_EQ(FieldCodec<Ref<Gadget>>::Dump(refs[1]->other).ToString(), "\"Pair\"");
}

TEST_F(SceneLoadingTest, UnknownOrUnsafeSceneNamesAreRefused) {
    LogCapture log;
    // All of these get the same "no scene" answer, whether the name is well formed but missing,
    // climbs out of the folder, is absolute, is empty or starts with a dot.
    for (const char* name :
         {"Missing", "../Empty", "scenes/../Empty", "/etc/passwd", "", ".hidden"}) {
        std::string error;
        EXPECT_FALSE(world_->LoadSceneNow(name, &error)) << name;
        EXPECT_NE(error.find("no scene"), std::string::npos) << error;
    }
    EXPECT_EQ(world_->activeScene().name(), "Untitled");
    // This request reports nothing to its caller, so a frame is run and the refusal is then looked
    // for in the log and in the unchanged scene name.
    SceneManager::LoadScene("Missing");
    Frames(1);
    EXPECT_EQ(world_->activeScene().name(), "Untitled")
        << "a refused load during play keeps the scene";
    EXPECT_TRUE(log.Contains("scene \"Missing\" not loaded"));
}

TEST(ContentNames, OnlyPlainNamesInsideTheFolder) {
    struct Case {
        const char* name;
        bool valid;
    };
    // A slash may lead into a subfolder and spaces are allowed, but no part between slashes may be
    // empty or "..". Backslashes and line breaks are refused as well.
    for (Case c :
         {Case{"stage_1", true}, Case{"StageSelect_1-10", true},
          Case{"StageSetting/StageSettings", true}, Case{"New Layer", true}, Case{"a/../b", false},
          Case{"..", false}, Case{"/abs", false}, Case{"a//b", false}, Case{"a\\b", false},
          Case{"", false}, Case{"x\ny", false}}) {
        EXPECT_EQ(Content::ValidName(c.name), c.valid) << c.name;
    }
}

}  // namespace
}  // namespace pomki::test
