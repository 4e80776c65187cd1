/*
 * Reads the volume settings from a YAML map and writes them as JSON under the same three keys.
 */
#include "sound/sound_volume.h"

#include "platform/core/registry.h"

#include <string>

namespace pomki {

void FieldCodec<SoundVolume>::Read(const YAML::Node& n, SoundVolume& v, LoadContext& c) {
    // A null node leaves v as it was.
    if (n.IsNull()) return;
    if (!n.IsMap()) c.Fail(n, "expected {BGM: NUMBER, SFX: NUMBER, Mute: BOOL}");
    // Fields are written one key at a time, so {BGM: 0.5} changes BGM and leaves the other two
    // alone.
    for (const auto& kv : n) {
        const std::string key = kv.first.Scalar();
        if (key == "BGM") {
            FieldCodec<float>::Read(kv.second, v.BGM, c);
        } else if (key == "SFX") {
            FieldCodec<float>::Read(kv.second, v.SFX, c);
        } else if (key == "Mute") {
            FieldCodec<bool>::Read(kv.second, v.Mute, c);
        } else {
            c.Fail(kv.first, "unknown volume setting \"" + key + "\" (BGM, SFX or Mute)");
        }
    }
}

Json FieldCodec<SoundVolume>::Dump(const SoundVolume& v) {
    // All three are written, defaults included.
    Json j = Json::Object();
    j.Set("BGM", Json::Float(v.BGM));
    j.Set("SFX", Json::Float(v.SFX));
    j.Set("Mute", Json::Bool(v.Mute));
    return j;
}

}  // namespace pomki
