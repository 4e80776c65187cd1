#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_reward.h"
#include "game/stage/stage_fixture.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/scripted_ad_network.h"
#include "platform/ui/text.h"

namespace pomki::test {

// Scripted answers that also note each load asked for: its kind, unit and frame.
class RecordingAdNetwork : public ScriptedAdNetwork {
  public:
    struct Load {
        AdFormat format;
        std::string unitId;
        int64_t frame;
    };
    RecordingAdNetwork(Script script, World& world)
        : ScriptedAdNetwork(std::move(script)), world_(world) {}
    LoadAnswer AnswerLoad(AdFormat format, const std::string& unitId,
                          const AdRequest& request) override {
        loads.push_back({format, unitId, world_.frameCount()});
        return ScriptedAdNetwork::AnswerLoad(format, unitId, request);
    }
    int Count(AdFormat format) const {
        int n = 0;
        for (const Load& l : loads) n += l.format == format;
        return n;
    }
    std::vector<Load> loads;

  private:
    World& world_;
};

// The real stages and screens with the ad layer answering from a script.
class AdStageTest : public StageTest {
  protected:
    // A retry of an earlier test does not carry over into this one.
    AdStageTest() { GameManager::retried = false; }
    void Script(const std::vector<std::string>& loads, const std::vector<std::string>& shows = {}) {
        ScriptedAdNetwork::Script script;
        std::string error;
        for (const auto& l : loads)
            EXPECT_TRUE(ScriptedAdNetwork::ParseLoads(l, script, error)) << error;
        for (const auto& s : shows)
            EXPECT_TRUE(ScriptedAdNetwork::ParseShows(s, script, error)) << error;
        auto net = std::make_unique<RecordingAdNetwork>(std::move(script), *world_);
        network_ = net.get();
        ads().SetNetwork(std::move(net));
    }
    AdService& ads() { return *AdService::Of(world_.get()); }
    std::string scene() const { return world_->activeScene().name(); }
    RecordingAdNetwork& network() { return *network_; }
    AdReward* reward() { return world_->FindObjectOfType<AdReward>(); }
    GameObject* Path(const std::string& path) { return world_->activeScene().FindPath(path); }
    std::string HintText() {
        GameObject* o = world_->Find("AdHint_Text");
        return o ? o->GetComponent<Text>()->text : "(no hint text)";
    }
    bool HintLineShown() { return gm() && gm()->dotLine && gm()->dotLine->activeSelf(); }
    void TapHint() { Play({{1, "tap BtnHINT/Canvas/Button"}}, 2); }
    // Opens the stage as a retry (the retry button's way), which takes the grey-out away.
    void OpenAsRetry(const std::string& stage) {
        ASSERT_TRUE(Load(stage));
        Play({{1, "tap BtnRetry/Canvas/Button"}}, 20);
        ASSERT_FALSE(Path("BtnHINT/GreyOut")->activeSelf());
    }
    // Frames until the full-screen ad has gone; how many it took.
    int UntilClosed(int limit = 2000) {
        int n = 0;
        while (ads().fullScreen() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }

    RecordingAdNetwork* network_ = nullptr;
};

}  // namespace pomki::test
