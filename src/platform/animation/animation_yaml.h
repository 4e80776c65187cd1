#pragma once

#include "platform/content/yaml_fwd.h"

#include <initializer_list>
#include <string>

#include "platform/animation/animation_clip.h"
#include "platform/content/load_context.h"

namespace pomki::animyaml {

// Shared by the readers of clips and controllers.

// Fails unless `n` is a map whose keys are all among `known`; `what` names it in the message.
void CheckKeys(const YAML::Node& n, LoadContext& c, std::initializer_list<const char*> known,
               const char* what);
// A text, or "" when absent or null.
std::string OptionalText(const YAML::Node& n, LoadContext& c, const char* expected);
// A clip by name (animations/NAME.yaml) or written out as a map; null for null or "".
AnimationClipPtr ReadClip(const YAML::Node& n, LoadContext& c);
// A number as short as it reads back, for messages.
std::string Number(float v);

}  // namespace pomki::animyaml
