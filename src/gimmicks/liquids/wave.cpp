/*
 * Converts a Wave between its authored YAML map and JSON. Read walks the map once and hands each
 * value to the codec of its field's type, while Dump writes the fields back under the same keys.
 */
#include "gimmicks/liquids/wave.h"

#include <string>

#include "platform/core/registry.h"

namespace pomki {

void FieldCodec<Wave>::Read(const YAML::Node& n, Wave& v, LoadContext& c) {
    if (!n.IsMap()) c.Fail(n, "expected a wave {waveWaitTime, emitTemplate, emitCount, ...}");
    // Keys may come in any order, and a field the map leaves out keeps what `v` already held:
    // {emitCount: 3} on a fresh Wave leaves loopInterval at 1.
    for (const auto& kv : n) {
        const std::string key = codec::Scalar<std::string>(kv.first, c, "a wave field");
        const YAML::Node& value = kv.second;
        if (key == "waveWaitTime") {
            FieldCodec<float>::Read(value, v.waveWaitTime, c);
        } else if (key == "emitTemplate") {
            FieldCodec<TemplateRef>::Read(value, v.emitTemplate, c);
        } else if (key == "emitCount") {
            FieldCodec<int32_t>::Read(value, v.emitCount, c);
        } else if (key == "loopInterval") {
            FieldCodec<float>::Read(value, v.loopInterval, c);
        } else if (key == "force") {
            FieldCodec<float>::Read(value, v.force, c);
        } else if (key == "lifeTime") {
            FieldCodec<float>::Read(value, v.lifeTime, c);
        } else if (key == "liquidSize") {
            FieldCodec<float>::Read(value, v.liquidSize, c);
        } else {
            // Reported at the key's own node, so a misspelt field is not silently ignored.
            c.Fail(kv.first, "a wave has no \"" + key + "\"");
        }
    }
}

// Writes every field, defaults included; a field added to Wave needs an entry here and a branch in
// Read.
Json FieldCodec<Wave>::Dump(const Wave& v) {
    Json o = Json::Object();
    o.Set("waveWaitTime", Json::Float(v.waveWaitTime));
    o.Set("emitTemplate", FieldCodec<TemplateRef>::Dump(v.emitTemplate));
    o.Set("emitCount", FieldCodec<int32_t>::Dump(v.emitCount));
    o.Set("loopInterval", Json::Float(v.loopInterval));
    o.Set("force", Json::Float(v.force));
    o.Set("lifeTime", Json::Float(v.lifeTime));
    o.Set("liquidSize", Json::Float(v.liquidSize));
    return o;
}

}  // namespace pomki
