/*
 * Gives the ad tests a world with an ad layer over a chosen network, and a probe that records what
 * an ad unit's events deliver. Script and Use replace the whole ad layer, so a test calls them
 * before it takes units from ads(). The probe is written by event handlers on another thread,
 * hence its atomic counters, and is read between frames.
 */
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/ads/scripted_ad_network.h"
#include "support/world_fixture.h"

namespace pomki::test {

// A world with an ad layer answering from a script (or another provider).
class AdTest : public WorldTest {
  protected:
    AdTest() { Use(std::make_unique<ScriptedAdNetwork>()); }

    // A fresh ad layer over `network` (the world owns it).
    void Use(std::unique_ptr<AdNetwork> network) {
        // The old layer goes first, so the world never holds two. A test that removes the layer
        // itself must null service_, or this would remove it again.
        if (service_) world_->RemoveSystem(service_);
        service_ = world_->AddSystem(std::make_unique<AdService>(*world_, std::move(network)));
    }
    void Script(const std::vector<std::string>& loads, const std::vector<std::string>& shows = {}) {
        ScriptedAdNetwork::Script script;
        std::string error;
        for (const auto& l : loads)
            EXPECT_TRUE(ScriptedAdNetwork::ParseLoads(l, script, error)) << error;
        for (const auto& s : shows)
            EXPECT_TRUE(ScriptedAdNetwork::ParseShows(s, script, error)) << error;
        // All entries are parsed into one script first, since each Use starts over with a new
        // network.
        Use(std::make_unique<ScriptedAdNetwork>(std::move(script)));
    }
    AdService& ads() { return *service_; }

    AdService* service_ = nullptr;
};

// Counts what an ad unit's events delivered, and on which thread.
struct EventProbe {
    std::atomic<int> loaded{0};
    std::atomic<int> failed{0};
    std::atomic<int> closed{0};
    std::atomic<int> rewarded{0};
    // Starts true and can only turn false, so it says something only together with a count above
    // zero.
    std::atomic<bool> offMainThread{true};
    // Numbers the events: a reward followed by a close gives rewardedAt 0 and closedAt 1, while -1
    // means it never came.
    std::atomic<int> order{0};
    std::atomic<int> rewardedAt{-1};
    std::atomic<int> closedAt{-1};
    std::string lastMessage;  // written on the ad thread, read after the frame's barrier
    // The thread that builds the probe counts as the main one.
    std::thread::id main = std::this_thread::get_id();
    std::vector<AdSubscription> subs;

    void Note() {
        if (std::this_thread::get_id() == main) offMainThread = false;
    }
    void Watch(AdUnit& unit) {
        // The handlers keep this probe's address, so it must not move while subscribed.
        subs.push_back(unit.OnAdLoaded.Subscribe([this](const AdUnit&, const AdEventArgs&) {
            Note();
            ++loaded;
        }));
        subs.push_back(unit.OnAdFailedToLoad.Subscribe(
            [this](const AdUnit&, const AdFailedToLoadEventArgs& a) {
                Note();
                // Stored before the count goes up, so whoever sees the new count sees the message
                // too.
                lastMessage = a.Message;
                ++failed;
            }));
        subs.push_back(unit.OnAdClosed.Subscribe([this](const AdUnit&, const AdEventArgs&) {
            Note();
            closedAt = order++;
            ++closed;
        }));
    }
    void Watch(RewardBasedVideoAd& video) {
        // The cast picks the overload above; without it this would call itself without end.
        Watch(static_cast<AdUnit&>(video));
        subs.push_back(video.OnAdRewarded.Subscribe([this](const AdUnit&, const Reward&) {
            Note();
            rewardedAt = order++;
            ++rewarded;
        }));
    }
};

}  // namespace pomki::test
