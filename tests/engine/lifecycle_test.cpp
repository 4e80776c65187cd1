/*
 * Checks when component hooks run as objects are made, switched off and on, destroyed or carried
 * across a scene load. Recorder components append their hook calls to the shared Journal, which
 * the tests clear between steps so that a comparison covers one step alone. Making or switching an
 * object writes to it at once, while Start, the updates and deferred destruction need a frame to
 * run.
 */
#include <gmock/gmock.h>

#include "engine/engine_fixture.h"
#include "platform/core/registry.h"

namespace pomki::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Spawns a Recorder object from its Update, once.
class Spawner : public Component {
    POMKI_COMPONENT(Spawner, Component)
  public:
    bool done = false;
    void Update() override {
        // Without this flag another object would be spawned on every later frame, and the second
        // frame's journal would hold a second set of Awake and OnEnable entries.
        if (done) return;
        done = true;
        GameObject* o = World::Get().CreateObject("Spawned");
        o->AddComponent<Recorder>();
        // Written after AddComponent returns, so its place in the journal shows that Awake and
        // OnEnable ran inside that call.
        Journal().push_back("Spawner.spawned");
    }
};
POMKI_REGISTER(Spawner);

// Destroys its target in Update and reports whether it can still be found.
class Killer : public Component {
    POMKI_COMPONENT(Killer, Component)
  public:
    Ref<GameObject> target;
    bool immediate = false;
    void Update() override {
        if (!target) return;
        if (immediate) {
            GameObject::DestroyImmediate(target.get());
        } else {
            GameObject::Destroy(target.get());
        }
        // Looked up right after the destroy call, within the same Update: a deferred victim is
        // still found here, an immediate one is not.
        Journal().push_back(std::string("Killer.found=") +
                            (GameObject::Find("Victim") ? "yes" : "no"));
        // Makes the next Update return early, so a target is destroyed and reported once.
        target = nullptr;
    }
};
POMKI_REGISTER(Killer);

// Awake and OnEnable belong to adding the component and are there before any frame. Start runs
// once, in the first frame and ahead of FixedUpdate, and is missing from the second.
TEST_F(EngineTest, HooksRunInFrameOrder) {
    MakeWith<Recorder>("A");
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable"));
    Journal().clear();
    Frames(1);
    EXPECT_THAT(Journal(), ElementsAre("A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
    Journal().clear();
    Frames(1);
    EXPECT_THAT(Journal(), ElementsAre("A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

TEST_F(EngineTest, TimeScaleZeroRunsNoPhysicsStep) {
    MakeWith<Recorder>("A");
    // One frame at normal speed gets Start and its fixed step out of the way before the journal is
    // cleared and time is stopped.
    Frames(1);
    Journal().clear();
    world_->SetTimeScale(0);
    Frames(3);
    EXPECT_TRUE(JournalOf("A.FixedUpdate").empty());
    EXPECT_EQ(JournalOf("A.Update").size(), 3u);
    world_->SetTimeScale(2);
    Journal().clear();
    Frames(1);
    EXPECT_EQ(JournalOf("A.FixedUpdate").size(), 2u);  // two fixed steps fit in a doubled frame
}

TEST_F(EngineTest, ObjectCreatedInUpdateWakesAtOnceAndStartsNextFrame) {
    MakeWith<Spawner>("S");
    Frames(1);
    // Woken inside the Update that made it, but not started: no LateUpdate this frame.
    EXPECT_THAT(Journal(), ElementsAre("Spawned.Awake", "Spawned.OnEnable", "Spawner.spawned"));
    Journal().clear();
    Frames(1);
    EXPECT_THAT(Journal(), ElementsAre("Spawned.Start", "Spawned.FixedUpdate", "Spawned.Update",
                                       "Spawned.LateUpdate"));
}

TEST_F(EngineTest, DeferredDestructionStaysVisibleUntilTheEndOfTheFrame) {
    struct Case {
        bool immediate;
        const char* found;
    };
    // Both rounds end with victim and child destroyed once. They differ in the middle of the
    // frame: the deferred victim can still be found and reaches its LateUpdate, the immediate one
    // does neither.
    for (Case c : {Case{false, "Killer.found=yes"}, Case{true, "Killer.found=no"}}) {
        Journal().clear();
        world_->ResetActiveScene("T");
        GameObject* victim = Make("Victim");
        victim->AddComponent<Recorder>();
        Make("Child", victim)->AddComponent<Recorder>();
        auto* killer = MakeWith<Killer>("K");
        killer->target = victim;
        killer->immediate = c.immediate;
        // A reference of the test's own, since the killer clears its target and so could not show
        // whether the victim is gone.
        Ref<GameObject> ref = victim;
        Frames(1);
        EXPECT_EQ(JournalOf("Killer.")[0], c.found);
        EXPECT_FALSE(ref) << "destroyed by the end of the frame";
        EXPECT_EQ(JournalOf("Victim.OnDestroy").size(), 1u);
        EXPECT_EQ(JournalOf("Child.OnDestroy").size(), 1u) << "children go with their parent";
        // Deferred: the victim still had its own frame hooks before the end of the frame.
        EXPECT_EQ(JournalOf("Victim.LateUpdate").size(), c.immediate ? 0u : 1u);
        EXPECT_EQ(GameObject::Find("Victim"), nullptr);
    }
}

TEST_F(EngineTest, DeactivationDisablesTheSubtreeAndReactivationEnablesIt) {
    GameObject* parent = Make("P");
    parent->AddComponent<Recorder>();
    GameObject* child = Make("C", parent);
    child->AddComponent<Recorder>();
    Frames(1);
    Journal().clear();
    parent->SetActive(false);
    // The hooks run inside SetActive, parent before child. The child's own flag stays true and
    // only its state in the hierarchy changes, which is how reactivating the parent can bring it
    // back.
    EXPECT_THAT(Journal(), ElementsAre("P.OnDisable", "C.OnDisable"));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    Journal().clear();
    Frames(1);
    EXPECT_THAT(Journal(), IsEmpty());
    parent->SetActive(true);
    // Checked before another frame runs: enabling again calls OnEnable at once, without a second
    // Awake.
    EXPECT_THAT(Journal(), ElementsAre("P.OnEnable", "C.OnEnable"));
}

TEST_F(EngineTest, InactiveObjectWakesOnlyWhenFirstActivated) {
    GameObject* o = Make("Sleeper");
    // Must come before the Recorder is added: on an active object AddComponent would call Awake at
    // once, and the journal would not stay empty.
    o->SetActive(false);
    o->AddComponent<Recorder>();
    Frames(2);
    EXPECT_THAT(Journal(), IsEmpty());
    o->SetActive(true);
    Frames(1);
    EXPECT_THAT(JournalOf("Sleeper."),
                ElementsAre("Sleeper.Awake", "Sleeper.OnEnable", "Sleeper.Start",
                            "Sleeper.FixedUpdate", "Sleeper.Update", "Sleeper.LateUpdate"));
}

TEST_F(EngineTest, DisabledComponentSkipsHooksButKeepsItsObject) {
    auto* r = MakeWith<Recorder>("A");
    // The component was enabled when it was added, so Awake and OnEnable have run, but no frame
    // has passed and Start is still owed. It runs in the first frame after enabling again, not
    // during the two disabled ones.
    r->SetEnabled(false);
    Frames(2);
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable"));
    Journal().clear();
    r->SetEnabled(true);
    Frames(1);
    EXPECT_THAT(Journal(),
                ElementsAre("A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

TEST_F(EngineTest, DestroyedComponentLeavesItsObject) {
    GameObject* o = Make("A");
    auto* r = o->AddComponent<Recorder>();
    Ref<Recorder> ref = r;
    Frames(1);
    Journal().clear();
    // Destroying a component is deferred as it is for objects: it goes through one more full frame
    // of hooks, then gets OnDisable and OnDestroy. The object that held it stays.
    GameObject::Destroy(r);
    EXPECT_EQ(o->GetComponent<Recorder>(), r) << "still there until the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_THAT(Journal(), ElementsAre("A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnDisable",
                                       "A.OnDestroy"));
    Frames(1);
    EXPECT_TRUE(o->components().empty());
}

TEST_F(EngineTest, SceneLoadDestroysTheOldSceneAndKeepsPersistentObjects) {
    GameObject* keeper = Make("Keeper");
    keeper->AddComponent<Recorder>();
    // Marks the object to outlive the scene it was made in. Comparing the pointer found after the
    // load with this one shows that it is the same object and not a new one of that name.
    GameObject::DontDestroyOnLoad(keeper);
    Make("Temporary")->AddComponent<Recorder>();
    Frames(1);
    Journal().clear();
    SceneManager::LoadScene("Empty");
    EXPECT_EQ(world_->activeScene().name(), "Untitled")
        << "the load waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(world_->activeScene().name(), "Empty");
    EXPECT_EQ(JournalOf("Temporary.OnDestroy").size(), 1u);
    EXPECT_TRUE(JournalOf("Keeper.OnDestroy").empty());
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_EQ(GameObject::Find("Temporary"), nullptr);
}

TEST_F(EngineTest, RefReadsAbsentOnceItsTargetIsGone) {
    GameObject* o = Make("A");
    Ref<GameObject> objectRef = o;
    Ref<Recorder> componentRef = o->AddComponent<Recorder>();
    // Taken while the object is alive. It follows the object rather than the reference it was
    // copied from, so it must read absent as well.
    Ref<GameObject> copy = objectRef;
    EXPECT_TRUE(objectRef && componentRef && copy);
    EXPECT_FALSE(objectRef.expired());
    // The references read absent as soon as this returns, before any frame. A reference that was
    // never set is also empty but not expired, so expired() tells the two cases apart.
    GameObject::DestroyImmediate(o);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(copy, nullptr);
    // Gone, unlike a reference that was never set.
    EXPECT_TRUE(objectRef.expired() && componentRef.expired());
    EXPECT_FALSE(Ref<GameObject>().expired());
    Frames(1);  // the memory goes; the refs stay safe
    EXPECT_EQ(copy.get(), nullptr);
}

}  // namespace
}  // namespace pomki::test
