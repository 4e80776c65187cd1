/*
 * Releases the cached pictures; the destructor goes through Reset, which drops both and forgets
 * the last frame's batches.
 */
#include "platform/render/prefix_cache.h"

namespace pomki {

PrefixCache::~PrefixCache() {
    Reset();
}

void PrefixCache::Picture::Drop() {
    if (texture) SDL_DestroyTexture(texture);
    // Cleared so that a second Drop does not destroy it again.
    texture = nullptr;
    count = 0;
    hashes.clear();
    boxes.clear();
    vertices.clear();
    indices.clear();
    first.clear();
    counts.clear();
}

void PrefixCache::Reset() {
    current_.Drop();
    fallback_.Drop();
    hashes_.clear();
    boxes_.clear();
    lastMatch_ = 0;
    renderer_ = nullptr;
}

}  // namespace pomki
