/*
 * Checks two lookups: a content file read into a typed, shared resource, and components found in
 * the scene by their type. The resource type counts its own parses, which shows whether a second
 * request reads the file again.
 */
#include <gmock/gmock.h>

#include "engine/engine_fixture.h"
#include "platform/content/content.h"
#include "platform/content/load_error.h"
#include "platform/core/registry.h"

namespace pomki::test {
namespace {

struct Prices {
    std::vector<int> values;
    // Static, so it keeps its value between tests in one process; the test sets it to 0 before
    // counting.
    static inline int loads = 0;
    static std::shared_ptr<const Prices> FromYaml(const YAML::Node& node, LoadContext& ctx) {
        ++loads;
        auto p = std::make_shared<Prices>();
        if (!node["prices"]) ctx.Fail(node, "expected prices");
        FieldCodec<std::vector<int>>::Read(node["prices"], p->values, ctx);
        return p;
    }
};

TEST_F(EngineTest, NamedResourceIsReadOnceAndShared) {
    Prices::loads = 0;
    auto a = world_->content()->Resource<Prices>("Tables/Prices");
    auto b = world_->content()->Resource<Prices>("Tables/Prices");
    EXPECT_EQ(a->values, (std::vector<int>{3, 5, 8}));
    // Compares the shared pointers, so equal contents in two separate objects would not pass.
    EXPECT_EQ(a, b);
    EXPECT_EQ(Prices::loads, 1);
    // The last name would lead back to the valid file, but a path with ".." in it is refused
    // anyway.
    for (const char* bad :
         {"Tables/Missing", "../engine/Tables/Prices", "Tables/../Tables/Prices"}) {
        EXPECT_THROW(world_->content()->Resource<Prices>(bad), LoadError) << bad;
    }
}

TEST_F(EngineTest, FindObjectOfTypeSkipsInactiveAndDisabled) {
    GameObject* off = Make("Off");
    off->AddComponent<Gadget>();
    off->SetActive(false);
    auto* disabled = MakeWith<Gadget>("Disabled");
    disabled->SetEnabled(false);
    auto* live = MakeWith<Gadget>("Live");
    EXPECT_EQ(world_->FindObjectOfType<Gadget>(), live);
    EXPECT_EQ(world_->FindObjectsOfType<Gadget>().size(), 1u);
    EXPECT_EQ(world_->FindObjectOfType<Recorder>(), nullptr);
}

}  // namespace
}  // namespace pomki::test
