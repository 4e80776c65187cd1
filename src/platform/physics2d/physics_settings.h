#pragma once

#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace pomki {

class Content;

// The project's physics settings, content/ProjectSettings/Physics2D.yaml:
//
//   gravity: [0, -9.8]
//   velocityIterations: 8
//   positionIterations: 3
//   queriesHitTriggers: true
//   ignoreCollisions:          # layer pairs that never touch; all others do
//     - [Liquid, Liquid]       # names from Layers.yaml, or numbers 0-31
struct PhysicsSettings {
    Vector2 gravity{0.0f, -9.8f};
    int velocityIterations = 8;
    int positionIterations = 3;
    // Whether ray casts and overlap queries find trigger colliders.
    bool queriesHitTriggers = true;
    std::vector<std::pair<int, int>> ignoredLayerPairs;

    // The content folder's settings; the defaults when it has no such file.
    // A file that does not read throws LoadError with its position.
    static PhysicsSettings Load(const Content& content);
};

}  // namespace pomki
