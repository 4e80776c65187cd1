#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_thread.h"

namespace pomki::test {
namespace {

// An ad event raised over and over on one thread while the main thread subscribes and
// unsubscribes: once Reset has returned, that handler never runs again.
TEST(AdEventThreads, AHandlerIsNeverCalledAfterItsSubscriptionEnded) {
    AdEvent<int> event;
    std::atomic<bool> stop{false};
    std::thread raiser([&] {
        int n = 0;
        while (!stop) event.Invoke(++n);
    });
    std::atomic<int> lateCalls{0};
    std::atomic<int> calls{0};
    for (int round = 0; round < 200; ++round) {
        auto ended = std::make_shared<std::atomic<bool>>(false);
        AdSubscription sub = event.Subscribe([ended, &lateCalls, &calls](int) {
            ++calls;
            if (*ended) ++lateCalls;
        });
        std::this_thread::yield();
        sub.Reset();
        *ended = true;  // after Reset: any call from now on would be a late one
    }
    stop = true;
    raiser.join();
    EXPECT_EQ(lateCalls, 0);
    EXPECT_EQ(event.subscribers(), 0u);
}

// What the ad thread writes while delivering is seen by the main thread once Drain returns.
TEST(AdEventThreads, DeliveriesHaveRunWhenDrainReturns) {
    AdThread thread;
    std::vector<int> seen;  // written on the ad thread only, read after Drain
    for (int frame = 0; frame < 50; ++frame) {
        thread.Post([&seen, frame] { seen.push_back(frame); });
        thread.Post([&seen, frame] { seen.push_back(-frame); });
        thread.Drain();
        ASSERT_EQ(seen.size(), static_cast<size_t>(2 * (frame + 1)));
        EXPECT_EQ(seen.back(), -frame);
    }
    EXPECT_NE(thread.id(), std::this_thread::get_id());
}

}  // namespace
}  // namespace pomki::test
