#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/registry_fwd.h"

namespace pomki {

// A clip field names a clip of the content folder ("clip: Lilac" reads
// clips/Lilac.ogg or clips/Lilac.wav); null or "" for none. A name without a
// file refuses the content file at the name's position. A file that does not
// decode is logged and the field stays empty, as for a missing clip at run time.
template <>
struct FieldCodec<ClipPtr> {
    static void Read(const YAML::Node& n, ClipPtr& v, LoadContext& c);
    static Json Dump(const ClipPtr& v) { return v ? Json::String(v->name()) : Json::Null(); }
};

}  // namespace pomki
