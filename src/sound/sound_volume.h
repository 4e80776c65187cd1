#pragma once

#include "platform/core/registry_fwd.h"

namespace pomki {

// The sound manager's volume settings: linear music and effect volumes (0 to
// 1) and the mute switch that pauses all audio output.
struct SoundVolume {
    float BGM = 1;
    float SFX = 1;
    bool Mute = false;

    void Init() { *this = SoundVolume(); }
};

// {BGM: 1, SFX: 1, Mute: false}; keys left out keep their defaults.
template <>
struct FieldCodec<SoundVolume> {
    static void Read(const YAML::Node& n, SoundVolume& v, LoadContext& c);
    static Json Dump(const SoundVolume& v);
};

}  // namespace pomki
