#pragma once

#include <cstdint>

#include "platform/content/template.h"

namespace pomki {

// One wave of an EmitterWave: after `waveWaitTime` seconds, `emitCount`
// copies of `emitTemplate`, one every `loopInterval` seconds. Authored as a
// map in the wave list ({waveWaitTime: 1, emitTemplate: Rock, emitCount: 3}).
struct Wave {
    float waveWaitTime = 0;
    TemplateRef emitTemplate;
    int32_t emitCount = 0;
    float loopInterval = 1;
    float force = 0;
    float lifeTime = 0;  // 0 or less: copies stay
    float liquidSize = 1;
};

template <>
struct FieldCodec<Wave> {
    static void Read(const YAML::Node& n, Wave& v, LoadContext& c);
    static Json Dump(const Wave& v);
};

}  // namespace pomki
