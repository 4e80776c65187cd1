#pragma once

#include <optional>
#include <string_view>

namespace pomki {

// The mixer's volume groups. Every source is routed to one of them; the music
// and effect groups sit under the master group, so a source in "BGM" is
// scaled by both the "BGM" and the "Master" volume.
//
//   group     exposed volume parameter (decibels)
//   "Master"  "MasterVolume"
//   "BGM"     "BGMVolume"    music
//   "SFX"     "SFXVolume"    effects and jingles
enum class AudioGroup { Master, Bgm, Sfx };

inline constexpr int kAudioGroupCount = 3;

std::string_view GroupName(AudioGroup group);
// The group's name followed by "Volume", the name the game sets it by.
std::string_view VolumeParameterName(AudioGroup group);
std::optional<AudioGroup> GroupByName(std::string_view name);
std::optional<AudioGroup> GroupByVolumeParameter(std::string_view parameter);

}  // namespace pomki
