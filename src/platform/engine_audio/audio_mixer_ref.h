#pragma once

#include <string_view>

#include "platform/core/registry_fwd.h"

namespace pomki {

class AudioMixer;

// A field naming the game's mixer asset. The game has one, "Main", owned by
// the running world's audio system; a name is checked when the file loads.
class AudioMixerRef {
  public:
    static constexpr std::string_view kMainName = "Main";

    AudioMixerRef() = default;
    static AudioMixerRef Main() {
        AudioMixerRef r;
        r.set_ = true;
        return r;
    }

    explicit operator bool() const { return set_; }
    // The running world's mixer; nullptr when unset or the world has no audio system.
    AudioMixer* get() const;

  private:
    bool set_ = false;
};

// "Main"; null or "" for none.
template <>
struct FieldCodec<AudioMixerRef> {
    static void Read(const YAML::Node& n, AudioMixerRef& v, LoadContext& c);
    static Json Dump(const AudioMixerRef& v) {
        return v ? Json::String(AudioMixerRef::kMainName) : Json::Null();
    }
};

}  // namespace pomki
