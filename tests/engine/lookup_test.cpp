/*
 * Searches a small object tree by name, path, tag and component type, then moves an object under
 * another parent and back. The tests share the tree built in SetUp, where an inactive branch
 * separates the lookups that skip inactive objects from those that see them.
 */
#include <gmock/gmock.h>

#include "engine/engine_fixture.h"

namespace pomki::test {
namespace {

using ::testing::ElementsAre;

// The tree is Canvas with Timer and the inactive Hidden below it, Deep below Hidden, and then
// Enemy1 and Enemy2 as roots of their own. Deep is active itself but hidden by its parent. Lookups
// that return the first match depend on this order of creation.
class LookupTest : public EngineTest {
  protected:
    void SetUp() override {
        canvas_ = Make("Canvas");
        timer_ = Make("Timer", canvas_);
        hidden_ = Make("Hidden", canvas_);
        hidden_->SetActive(false);
        deep_ = Make("Deep", hidden_);
        deep_->SetTag("Enemy");
        Make("Enemy1")->SetTag("Enemy");
        Make("Enemy2")->SetTag("Enemy");
    }
    GameObject *canvas_, *timer_, *hidden_, *deep_;
};

TEST_F(LookupTest, FindByNameOrPathSeesActiveObjectsOnly) {
    EXPECT_EQ(GameObject::Find("Timer"), timer_);
    EXPECT_EQ(GameObject::Find("Canvas/Timer"), timer_);
    EXPECT_EQ(GameObject::Find("/Canvas/Timer"), timer_);
    EXPECT_EQ(GameObject::Find("Canvas/Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Deep"), nullptr);
    EXPECT_EQ(GameObject::Find("Timer/Canvas"), nullptr);
    EXPECT_EQ(world_->activeScene().FindPath("Canvas/Hidden/Deep"), deep_)
        << "scene paths see inactive ones";
    EXPECT_EQ(canvas_->transform().Find("Hidden/Deep"), &deep_->transform());
    EXPECT_EQ(timer_->path(), "Canvas/Timer");
}

TEST_F(LookupTest, FindByTagInHierarchyOrder) {
    EXPECT_EQ(GameObject::FindWithTag("Enemy")->name(), "Enemy1");
    std::vector<std::string> names;
    for (GameObject* o : GameObject::FindGameObjectsWithTag("Enemy")) names.push_back(o->name());
    EXPECT_THAT(names, ElementsAre("Enemy1", "Enemy2"));
    // Deep carries the same tag, and once its parent is active it becomes the first match, because
    // Canvas and all below it come before the later roots.
    hidden_->SetActive(true);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), deep_);
    EXPECT_EQ(GameObject::FindWithTag("NoSuchTag"), nullptr);
}

TEST_F(LookupTest, ComponentLookupOnChildrenAndParents) {
    auto* onDeep = deep_->AddComponent<Gadget>();
    auto* onCanvas = canvas_->AddComponent<Recorder>();
    EXPECT_EQ(canvas_->GetComponentInChildren<Gadget>(), nullptr) << "Deep is inactive";
    EXPECT_EQ(canvas_->GetComponentInChildren<Gadget>(true), onDeep);
    EXPECT_EQ(deep_->GetComponentInParent<Recorder>(), onCanvas);
    EXPECT_EQ(deep_->GetComponentInParent<Gadget>(), onDeep) << "the object itself comes first";
    auto* second = deep_->AddComponent<Gadget>();
    EXPECT_THAT(deep_->GetComponents<Gadget>(), ElementsAre(onDeep, second));
    // The three are the Recorder on Canvas itself and the two Gadgets on Deep, so the starting
    // object is counted along with inactive descendants.
    EXPECT_EQ(canvas_->GetComponentsInChildren<Component>(true).size(), 3u);
    EXPECT_EQ(deep_->AddComponent("Nope"), nullptr);
    EXPECT_NE(dynamic_cast<Gadget*>(deep_->AddComponent("Gadget")), nullptr);
}

TEST_F(LookupTest, ReparentingKeepsTheWorldPlacement) {
    canvas_->transform().SetPosition({10, 0, 0});
    canvas_->transform().SetLocalEulerAngles({0, 0, 90});
    canvas_->transform().SetLocalScale({2, 2, 1});
    GameObject* loose = Make("Loose");
    loose->transform().SetPosition({10, 4, 0});
    // The world placement does not change, but the local values do, so the version has to grow for
    // the move to be noticed.
    uint64_t before = loose->transform().version();
    loose->SetParent(canvas_);
    EXPECT_GT(loose->transform().version(), before);
    Vector3 local = loose->transform().localPosition();
    EXPECT_NEAR(local.x, 2, 1e-5);  // 4 up is 2 along the parent's turned, doubled x
    EXPECT_NEAR(local.y, 0, 1e-5);
    Vector3 world = loose->transform().position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 4, 1e-5);
    // The parent's doubling is divided out, 1 / 2 = 0.5, so that the scale in the world stays 0.5
    // * 2 = 1.
    EXPECT_NEAR(loose->transform().localScale().x, 0.5, 1e-5);
    EXPECT_NEAR(loose->transform().lossyScale().x, 1, 1e-5);
    loose->SetParent(nullptr);
    EXPECT_EQ(world_->activeScene().roots().back(), loose);
}

}  // namespace
}  // namespace pomki::test
