/*
 * Counts loads per format and fails each fifth: 5, 10 and 15 fail, 1 to 4 fill.
 */
#include "platform/ads/house_ad_network.h"

namespace pomki {

LoadAnswer HouseAdNetwork::AnswerLoad(AdFormat format, const std::string&, const AdRequest&) {
    int n = ++loads_[static_cast<int>(format)];
    if (n % kFailEvery == 0) return {false, kLoadFrames, "No fill"};
    return {true, kLoadFrames, {}};
}

}  // namespace pomki
