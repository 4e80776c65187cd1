/*
 * Maps volume groups to their names and back through one constant table. The enum value is the
 * table index, so the rows must stay in the order of AudioGroup.
 */
#include "platform/audio/audio_group.h"

#include <array>

namespace pomki {
namespace {

struct GroupNames {
    std::string_view group;
    std::string_view parameter;
};

constexpr std::array<GroupNames, kAudioGroupCount> kNames = {{
    {"Master", "MasterVolume"},
    {"BGM", "BGMVolume"},
    {"SFX", "SFXVolume"},
}};

}  // namespace

std::string_view GroupName(AudioGroup group) {
    return kNames[static_cast<int>(group)].group;
}

std::string_view VolumeParameterName(AudioGroup group) {
    return kNames[static_cast<int>(group)].parameter;
}

// Matches the exact spelling, case included: "BGM" is found at index 1 and gives Bgm, while "bgm"
// gives nullopt.
std::optional<AudioGroup> GroupByName(std::string_view name) {
    for (int i = 0; i < kAudioGroupCount; ++i)
        if (kNames[i].group == name) return static_cast<AudioGroup>(i);
    return std::nullopt;
}

std::optional<AudioGroup> GroupByVolumeParameter(std::string_view parameter) {
    for (int i = 0; i < kAudioGroupCount; ++i)
        if (kNames[i].parameter == parameter) return static_cast<AudioGroup>(i);
    return std::nullopt;
}

}  // namespace pomki
