/*
 * Checks a component that a scene holds once. The first one added answers the lookup, a second
 * takes its whole object down within a frame, and a lookup in a scene without one returns null and
 * logs it.
 */
#include <gtest/gtest.h>

#include "core/scene_singleton.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "support/world_fixture.h"

namespace pomki::test {
namespace {

class Boss : public SceneSingleton<Boss> {
    POMKI_COMPONENT(Boss, Component)
};
POMKI_REGISTER(Boss);

class SceneSingletonTest : public WorldTest {};

TEST_F(SceneSingletonTest, FirstIsTheInstanceAndASecondDestroysItsObject) {
    GameObject* first = world_->CreateObject("First");
    Boss* boss = first->AddComponent<Boss>();
    GameObject* second = world_->CreateObject("Second");
    second->AddComponent<Boss>();
    // A Ref tests false once its object is destroyed, so the check after the frame need not touch
    // freed memory.
    Ref<GameObject> secondRef = second;
    EXPECT_EQ(Boss::Instance(), boss);
    Frames(1);
    EXPECT_FALSE(secondRef) << "the duplicate's object is gone";
    EXPECT_EQ(Boss::Instance(), boss);
}

TEST_F(SceneSingletonTest, InstanceFollowsTheSceneAndLogsWhenAbsent) {
    world_->CreateObject("Old")->AddComponent<Boss>();
    world_->ResetActiveScene("Next");
    LogCapture log;
    EXPECT_EQ(Boss::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("Boss をアタッチしているGameObjectはありません"));
    Boss* fresh = world_->CreateObject("New")->AddComponent<Boss>();
    EXPECT_EQ(Boss::Instance(), fresh);
}

}  // namespace
}  // namespace pomki::test
