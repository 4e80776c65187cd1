#pragma once

#include "platform/content/yaml_fwd.h"

#include <memory>
#include <string>

#include "platform/content/load_context.h"

namespace pomki {

// The build's settings, read from the named resource "Settings/BuildSettings":
// the screen the game asks for when it starts and the maker's social-media
// page. Nothing changes them while the game runs.
class BuildSettings {
  public:
    struct ScreenRequest {
        int width = 360;
        int height = 640;
        bool fullScreen = false;
        int refreshRate = 60;  // Hz
    };

    std::string socialPageUrl;
    ScreenRequest screen;

    // Every key is required; an unknown key, a value of the wrong kind, a
    // screen size below 1, a negative rate or an address that is not https://
    // is refused with the file, the line and the reason.
    static std::shared_ptr<const BuildSettings> FromYaml(const YAML::Node& node, LoadContext& ctx);
    // The running game's settings; throws LoadError.
    static std::shared_ptr<const BuildSettings> Load();
};

inline constexpr const char* kBuildSettingsResource = "Settings/BuildSettings";

}  // namespace pomki
