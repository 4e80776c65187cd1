#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ads/ad_network.h"

namespace pomki {

// A provider whose answers are written out in advance, for headless runs and tests: per kind
// of ad, the answers to its loads in order ("30": filled after 30 frames, "fail" or "fail:30":
// failed) and to its shows ("watch": closed after the whole video and a moment, "close:40":
// closed after 40 frames). When a list is used up its last answer repeats; a kind without a
// list is filled after kDefaultLoadFrames and watched.
class ScriptedAdNetwork : public AdNetwork {
  public:
    static constexpr int64_t kDefaultLoadFrames = 30;

    struct Script {
        std::map<AdFormat, std::vector<LoadAnswer>> loads;
        std::map<AdFormat, std::vector<ShowAnswer>> shows;
    };

    explicit ScriptedAdNetwork(Script script = {}) : script_(std::move(script)) {}

    // Reads "KIND=ANSWER,ANSWER..." (KIND: banner, interstitial, reward) into `script`;
    // false with `error` set on a bad text.
    static bool ParseLoads(const std::string& text, Script& script, std::string& error);
    static bool ParseShows(const std::string& text, Script& script, std::string& error);

    const char* name() const override { return "script"; }
    LoadAnswer AnswerLoad(AdFormat format, const std::string& unitId,
                          const AdRequest& request) override;
    std::optional<ShowAnswer> AnswerShow(AdFormat format) override;

  private:
    Script script_;
    std::map<AdFormat, size_t> nextLoad_;
    std::map<AdFormat, size_t> nextShow_;
};

}  // namespace pomki
