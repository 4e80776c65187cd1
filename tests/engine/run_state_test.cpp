/*
 * Checks what outlives what when objects, systems and whole worlds end. Destructors and OnDestroy
 * hooks write to a shared journal, and its order shows who went first. Some tests destroy the
 * fixture's world themselves, and one builds a new one, to see which state starts afresh. The last
 * tests reach into objects that are dying or already gone and expect a refusal or a harmless
 * substitute.
 */
#include <gmock/gmock.h>

#include "engine/engine_fixture.h"
#include "platform/core/registry.h"
#include "platform/core/run_value.h"
#include "platform/core/system.h"
#include "platform/log/log.h"

namespace pomki::test {
namespace {

using ::testing::ElementsAre;

// A system that notes its own end in the journal.
class NotingSystem : public System {
  public:
    ~NotingSystem() override { Journal().push_back("system gone"); }
};

// In OnDestroy, notes whether the world's system is still there to talk to.
class SystemUser : public Component {
    POMKI_COMPONENT(SystemUser, Component)
  public:
    void OnDestroy() override {
        bool found = World::Get().GetSystem<NotingSystem>() != nullptr;
        Journal().push_back(std::string("user gone, system ") + (found ? "there" : "missing"));
    }
};
POMKI_REGISTER(SystemUser);

TEST_F(EngineTest, TheWorldOwnsItsSystemsAndEndsThemAfterTheScene) {
    world_->AddSystem(std::make_unique<NotingSystem>());
    MakeWith<SystemUser>("User");
    Frames(1);
    Journal().clear();
    // Ends the world in the middle of the test. The scene's hooks have to run while the systems
    // still exist, so the user's line comes before the system's.
    world_.reset();
    EXPECT_THAT(Journal(), ElementsAre("user gone, system there", "system gone"));
}

TEST_F(EngineTest, ARemovedSystemIsHandedBackAndLeavesTheFrame) {
    auto* system = world_->AddSystem(std::make_unique<NotingSystem>());
    // Ownership passes to the caller, so the raw pointer stays valid as long as this one is held,
    // and the second removal below can still be asked about it.
    std::unique_ptr<System> back = world_->RemoveSystem(system);
    EXPECT_EQ(back.get(), system);
    EXPECT_EQ(world_->GetSystem<NotingSystem>(), nullptr);
    EXPECT_EQ(world_->RemoveSystem(system), nullptr) << "a second removal finds nothing";
    Journal().clear();
    back.reset();
    EXPECT_THAT(Journal(), ElementsAre("system gone"));
}

// An empty type used only as an owner. Together with the value type it forms the key, so the bool
// and the string below are separate values.
struct Flags {};

TEST_F(EngineTest, RunValuesStartFreshInEveryWorld) {
    RunValue<Flags, bool> flag;
    RunValue<Flags, std::string> text;
    flag = true;
    text = "stage_3";
    EXPECT_TRUE(flag);
    EXPECT_EQ(text.get(), "stage_3");
    RunValue<Flags, bool> sameFlag;
    EXPECT_TRUE(sameFlag) << "one value per owner and type, however it is reached";

    world_.reset();
    // The handles made earlier hold no value of their own: they now read from the new world, where
    // nothing has been set.
    world_ = std::make_unique<World>(WorldSettings{});
    EXPECT_FALSE(flag);
    EXPECT_EQ(text.get(), "");
    world_.reset();
    EXPECT_FALSE(flag) << "no world: the default";
    flag = true;  // ignored
    EXPECT_FALSE(flag);
}

// Hooks that reshape the tree while it is torn down.
class TreeMover : public Component {
    POMKI_COMPONENT(TreeMover, Component)
  public:
    // Chooses the hook that acts: LeaveDyingParent detaches the object in OnDisable,
    // AdoptIntoDying tries to create a child in OnDestroy.
    enum class Move { AdoptIntoDying, LeaveDyingParent } move = Move::AdoptIntoDying;
    void OnDisable() override {
        if (move == Move::LeaveDyingParent) gameObject()->SetParent(nullptr);
    }
    void OnDestroy() override {
        if (move != Move::AdoptIntoDying) return;
        // A parent that is being destroyed takes no new children, and CreateObject answers with
        // null.
        GameObject* made = World::Get().CreateObject("Late", gameObject());
        Journal().push_back(made ? "made" : "refused");
    }
};
POMKI_REGISTER(TreeMover);

TEST_F(EngineTest, DestructionHooksCannotReshapeTheDyingTree) {
    for (auto move : {TreeMover::Move::AdoptIntoDying, TreeMover::Move::LeaveDyingParent}) {
        GameObject* parent = Make("Parent");
        GameObject* child = Make("Child", parent);
        child->AddComponent<TreeMover>()->move = move;
        Frames(1);
        Journal().clear();
        GameObject::Destroy(parent);
        Frames(1);  // under ASan a move that went through reaches freed memory here
        EXPECT_EQ(world_->Find("Parent"), nullptr);
        EXPECT_EQ(world_->Find("Child"), nullptr) << "the child went with its parent";
        EXPECT_EQ(world_->Find("Late"), nullptr);
        // Only this move writes to the journal; for the other one, the failed search for "Child"
        // is the proof.
        if (move == TreeMover::Move::AdoptIntoDying) {
            EXPECT_THAT(Journal(), ElementsAre("refused"));
        }
        Frames(1);
    }
}

// `->` through a reference whose target is gone says so and answers with a
// stand-in that belongs to no scene, instead of dereferencing null.
TEST_F(EngineTest, AnAbsentReferenceAnswersWithADetachedStandIn) {
    GameObject* object = Make("Doomed");
    auto* gadget = object->AddComponent<Gadget>();
    // Differs from the default of 3, so a later read of 3 cannot have come from the destroyed
    // gadget.
    gadget->count = 9;
    Ref<Gadget> ref = gadget;
    Ref<GameObject> objectRef = object;
    // Destroys at once, without waiting for a frame, so both references are already expired on the
    // next line.
    GameObject::DestroyImmediate(object);
    ASSERT_TRUE(ref.expired());

    LogCapture log;
    EXPECT_EQ(ref->count, 3) << "the stand-in's fields are the defaults";
    ref->Add(4);  // reaches only the stand-in
    EXPECT_TRUE(log.Contains("a reference to a destroyed or missing Gadget was used"));
    EXPECT_EQ(ref->gameObject()->scene(), nullptr);
    EXPECT_EQ(objectRef->scene(), nullptr);
    EXPECT_TRUE(log.Contains("missing GameObject was used"));
    EXPECT_EQ(Ref<Gadget>()->label, "gadget") << "a reference never set answers the same way";
    Frames(2);  // the stand-ins take no part in the frame
    EXPECT_EQ(world_->Find("(absent reference)"), nullptr);
}

}  // namespace
}  // namespace pomki::test
