#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ads/ad_types.h"

namespace pomki {

// How a load request is answered: filled after `frames` frames, or failed after them with
// `message`.
struct LoadAnswer {
    bool filled = true;
    int64_t frames = 60;
    std::string message;
};

// How a shown full-screen ad ends without the player: closed after `frames` frames. A
// rewarded video grants its reward only when it is still showing at its end.
struct ShowAnswer {
    int64_t frames = 0;
};

// The provider behind the ad layer, what a phone build's ad network is: it decides how each
// load is answered and whether a shown ad closes by itself (a scripted run) or waits for the
// player's close button (nullopt). Asked on the main thread only.
class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    virtual const char* name() const = 0;
    virtual LoadAnswer AnswerLoad(AdFormat format, const std::string& unitId,
                                  const AdRequest& request) = 0;
    virtual std::optional<ShowAnswer> AnswerShow(AdFormat format) = 0;
};

}  // namespace pomki
