#pragma once

#include "platform/content/json.h"

namespace pomki {

class World;

// The world as JSON, for checks from outside the game:
// {"scene", "frame", "objects": [{"path", "name", "tag", "layer", "active",
//  "activeInHierarchy", "position", "rotation", "scale",
//  "components": [{"type", "enabled", "fields": {...}}]}], "store": {KEY: VALUE}}
// Objects are listed depth first, the active scene's before the kept-alive
// ones; transforms are world values; fields are those the registry knows.
Json DumpState(World& world);

}  // namespace pomki
