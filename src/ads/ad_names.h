#pragma once

namespace pomki {

// The scene objects the ad components find by name.
struct AdObjectName {
    static constexpr const char* AD_MANAGER = "AdManager";      // holds the stage's AdReward
    static constexpr const char* AD_HINT_TEXT = "AdHint_Text";  // the hint button's text
};

}  // namespace pomki
