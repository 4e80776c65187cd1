#pragma once

#include <string>
#include <vector>

namespace pomki {

// How long the house creatives run, in frames of game time (1/60 s): the rewarded video plays
// five seconds before its reward, an interstitial's close button comes after two.
inline constexpr long kRewardedVideoFrames = 300;
inline constexpr long kInterstitialCloseDelayFrames = 120;

// The three kinds of placement the ad layer serves.
enum class AdFormat { Banner, Interstitial, RewardedVideo };
const char* AdFormatName(AdFormat format);

// A banner's size in screen points; `Banner` is the networks' standard 320 × 50 strip.
struct AdSize {
    int width = 320;
    int height = 50;
    static const AdSize Banner;
};

// Where a banner sits: centred at the top or the bottom of the screen, or with its top-left
// corner at an absolute point (screen points from the top left, as the phone SDKs count them).
enum class AdPosition { Top, Bottom, Absolute };

// What a rewarded video grants when it has been watched to the end.
struct Reward {
    std::string Type = "hint";
    double Amount = 1;
};

// Empty arguments of the loaded and closed events, as the SDKs pass them.
struct AdEventArgs {};

// Why a load failed, as the network says it.
struct AdFailedToLoadEventArgs {
    std::string Message;
};

// The targeting of one load: test devices get test ads.
class AdRequest {
  public:
    class Builder {
      public:
        Builder& AddTestDevice(std::string deviceId) {
            testDevices_.push_back(std::move(deviceId));
            return *this;
        }
        AdRequest Build() const { return AdRequest(testDevices_); }

      private:
        std::vector<std::string> testDevices_;
    };

    AdRequest() = default;
    const std::vector<std::string>& testDevices() const { return testDevices_; }

  private:
    explicit AdRequest(std::vector<std::string> testDevices)
        : testDevices_(std::move(testDevices)) {}
    std::vector<std::string> testDevices_;
};

}  // namespace pomki
