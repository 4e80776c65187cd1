/*
 * Resolves an authored clip name to a file, then loads that file into the field.
 */
#include "platform/engine_audio/audio_clip_field.h"

#include "platform/core/registry.h"

#include <string>

#include "platform/content/content.h"
#include "platform/engine_audio/clip_library.h"

namespace pomki {

void FieldCodec<ClipPtr>::Read(const YAML::Node& n, ClipPtr& v, LoadContext& c) {
    v.reset();
    if (n.IsNull()) return;
    std::string name = codec::Scalar<std::string>(n, c, "a clip name");
    if (name.empty()) return;
    // With no content folder the path stays empty, so any non-empty name is refused just below.
    std::filesystem::path file = c.content() ? ClipLibrary::FileOf(*c.content(), name) : "";
    if (file.empty()) c.Fail(n, "no clip \"" + name + "\" (clips/" + name + ".ogg or .wav)");
    v = ClipLibrary::Load(file);
}

}  // namespace pomki
