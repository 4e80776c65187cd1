#pragma once

#include "platform/ads/ad_network.h"

namespace pomki {

// The desktop's provider: our own house ads, drawn by the game. A load takes about a second of
// game time, as a network's would, and now and then finds nothing to show (a fixed pattern, so
// a run stays repeatable); the player closes what is shown.
class HouseAdNetwork : public AdNetwork {
  public:
    static constexpr int64_t kLoadFrames = 60;
    // Every kFailEvery-th load of a kind finds no fill.
    static constexpr int kFailEvery = 5;

    const char* name() const override { return "house"; }
    LoadAnswer AnswerLoad(AdFormat format, const std::string& unitId,
                          const AdRequest& request) override;
    std::optional<ShowAnswer> AnswerShow(AdFormat) override { return std::nullopt; }

  private:
    int loads_[3] = {0, 0, 0};
};

// The provider of a build without ads: every load fails, so nothing is ever shown.
class NoAdNetwork : public AdNetwork {
  public:
    const char* name() const override { return "none"; }
    LoadAnswer AnswerLoad(AdFormat, const std::string&, const AdRequest&) override {
        return {false, 1, "No ad provider"};
    }
    std::optional<ShowAnswer> AnswerShow(AdFormat) override { return std::nullopt; }
};

}  // namespace pomki
