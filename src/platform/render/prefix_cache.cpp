#include "platform/render/prefix_cache.h"

namespace pomki {

PrefixCache::~PrefixCache() {
    Reset();
}

void PrefixCache::Reset() {
    if (picture_) SDL_DestroyTexture(picture_);
    picture_ = nullptr;
    pictured_ = 0;
    hashes_.clear();
    boxes_.clear();
    pictureHashes_.clear();
    pictureBoxes_.clear();
    pictureVertices_.clear();
    pictureIndices_.clear();
    pictureFirst_.clear();
    pictureCount_.clear();
    lastMatch_ = 0;
    renderer_ = nullptr;
}

}  // namespace pomki
