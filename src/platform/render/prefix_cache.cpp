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
    lastMatch_ = 0;
    renderer_ = nullptr;
}

}  // namespace pomki
