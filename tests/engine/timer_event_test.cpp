/*
 * Checks delayed and subscribed calls: timers, delayed destruction and events. Time moves only
 * when a test calls Frames, at 1/60 s a frame, so delays in seconds are checked as exact or nearly
 * exact frame counts. Callbacks can be tied to an owning object, and they must fall silent once
 * that object is gone.
 */
#include <gmock/gmock.h>

#include "engine/engine_fixture.h"
#include "platform/core/event.h"
#include "platform/core/timer.h"

namespace pomki::test {
namespace {

using ::testing::ElementsAre;

TEST_F(EngineTest, TimerFiresOnceAfterItsDelayOfScaledTime) {
    GameObject* owner = Make("Owner");
    std::vector<int64_t> fired;
    Timer::After(owner, 0.5f, [&] { fired.push_back(world_->frameCount()); });
    world_->SetTimeScale(0);
    Frames(10);
    world_->SetTimeScale(1);
    // Half a second is 30 frames, so after 29 the timer must still wait. The 5 frames that follow
    // let it fire and would expose a second firing.
    Frames(29);
    EXPECT_TRUE(fired.empty());
    Frames(5);
    EXPECT_THAT(fired, ElementsAre(40)) << "10 frames frozen, then 30 frames of 1/60 s";
}

TEST_F(EngineTest, TimerIsCancelledWithItsObjectOrByItsId) {
    GameObject* owner = Make("Owner");
    GameObject* other = Make("Other");
    int fired = 0;
    Timer::After(owner, 0.1f, [&] { ++fired; });
    Timer::Id id = Timer::After(other, 0.1f, [&] { ++fired; });
    GameObject::Destroy(owner);
    Timer::Cancel(id);
    // The timers were due after about 6 frames, so 30 leave ample room for one that was not
    // cancelled to show itself.
    Frames(30);
    EXPECT_EQ(fired, 0);
}

TEST_F(EngineTest, DelayedDestroyWaitsItsSeconds) {
    GameObject* o = Make("Doomed");
    Ref<GameObject> ref = o;
    GameObject::Destroy(o, 1.0f);
    // One second is 60 frames. The checks at 59 and 61 leave a frame on either side for rounding.
    Frames(59);
    EXPECT_TRUE(ref);
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, EventCallsSubscribersInOrderAndSkipsDeadOwners) {
    Event<const std::string&> event;
    std::vector<std::string> heard;
    GameObject* listener = Make("Listener");
    event.Add([&](const std::string& m) { heard.push_back("first:" + m); });
    event.Add(listener, [&](const std::string& m) { heard.push_back("owned:" + m); });
    event += [&](const std::string& m) {
        heard.push_back("last:" + m);
        event.Add([&](const std::string&) { heard.push_back("late"); });  // next invocation only
    };
    event.Invoke("a");
    EXPECT_THAT(heard, ElementsAre("first:a", "owned:a", "last:a"));
    heard.clear();
    GameObject::DestroyImmediate(listener);
    // Only the subscriber added during "a" is heard as "late". The one added during this call has
    // to wait for another.
    event.Invoke("b");
    EXPECT_THAT(heard, ElementsAre("first:b", "last:b", "late"));
    Event<> empty;
    empty.Invoke();  // nothing to call, nothing happens
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace pomki::test
