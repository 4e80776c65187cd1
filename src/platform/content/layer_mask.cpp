/*
 * Looks layer names up in the current world's content, or gives -1 without a world or content.
 */
#include "platform/content/layer_mask.h"

#include "platform/content/content.h"
#include "platform/core/world.h"

namespace pomki {

int LayerMask::NameToLayer(std::string_view name) {
    World* world = World::current();
    return world && world->content() ? world->content()->LayerByName(name) : -1;
}

}  // namespace pomki
