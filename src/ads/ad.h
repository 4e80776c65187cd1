#pragma once

#include <memory>
#include <string>

namespace YAML {
class Node;
}

namespace pomki {

class LoadContext;

// The ad placements' identifiers, named as the game names them. Their values are build
// settings (the named resource "Settings/AdIdentifiers"), never written in code: production
// identifiers, or the ad network's published test identifiers where a placement is still being
// tried out.
class Ad {
  public:
    std::string Android_Appid;         // the app on Android
    std::string Android_Banner;        // banner unit on Android
    std::string ios_Banner;            // banner unit on iOS
    std::string Android_Interstitial;  // interstitial unit on Android
    std::string ios_Interstitial;      // interstitial unit on iOS
    std::string Android_Reward;        // rewarded-video unit on Android
    std::string ios_Reward;            // rewarded-video unit on iOS

    // The unit identifier used on platforms that are neither Android nor iOS (the desktop).
    static inline const std::string kOtherPlatformUnit = "unexpected_platform";

    enum class Platform { Android, iOS, Other };
#if defined(__ANDROID__)
    static constexpr Platform kPlatform = Platform::Android;
#elif defined(__APPLE__) && defined(POMKI_IOS)
    static constexpr Platform kPlatform = Platform::iOS;
#else
    static constexpr Platform kPlatform = Platform::Other;
#endif
    // The value of this build's platform: `android` on Android, `ios` on iOS, `other` elsewhere.
    static const std::string& ForPlatform(const std::string& android, const std::string& ios,
                                          const std::string& other) {
        if constexpr (kPlatform == Platform::Android)
            return android;
        else if constexpr (kPlatform == Platform::iOS)
            return ios;
        else
            return other;
    }

    // Every identifier is required and must be a non-empty text; anything else is refused with
    // the file, line and column.
    static std::shared_ptr<const Ad> FromYaml(const YAML::Node& node, LoadContext& ctx);
    // The build's identifiers; empty ones, with the reason logged, when the setting cannot be read.
    static Ad Identifiers();
};

inline constexpr const char* kAdIdentifiersResource = "Settings/AdIdentifiers";

}  // namespace pomki
