#pragma once

#include <optional>
#include <string_view>

#include "platform/audio/audio_group.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

class AudioMixer;

// One group of the game's mixer, as a field names it ("BGM"; see
// platform/audio/audio_group.h). A group left empty has no exposed volume
// parameter; a source sent to it plays straight into the master group.
class AudioMixerGroup {
  public:
    AudioMixerGroup() = default;
    explicit AudioMixerGroup(AudioGroup group) : group_(group) {}

    std::optional<AudioGroup> group() const { return group_; }
    explicit operator bool() const { return group_.has_value(); }
    // "Master", "BGM", "SFX"; "" when empty.
    std::string_view name() const { return group_ ? GroupName(*group_) : std::string_view(); }
    // The mixer the group belongs to: the running world's, or nullptr when
    // the group is empty or the world has no audio system.
    AudioMixer* audioMixer() const;

    bool operator==(const AudioMixerGroup&) const = default;

  private:
    std::optional<AudioGroup> group_;
};

// "Master", "BGM" or "SFX"; null or "" for none.
template <>
struct FieldCodec<AudioMixerGroup> {
    static void Read(const YAML::Node& n, AudioMixerGroup& v, LoadContext& c);
    static Json Dump(const AudioMixerGroup& v) { return v ? Json::String(v.name()) : Json::Null(); }
};

}  // namespace pomki
