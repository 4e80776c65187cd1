#pragma once

#include <SDL2/SDL_render.h>

#include <cstdint>
#include <map>

#include "platform/render/texture.h"

namespace pomki {

class Texture2D;

// The textures made for one SDL renderer from the game's pictures, kept while they are drawn:
// a picture is uploaded when first drawn and again after its pixels change, and dropped when it
// has not been drawn for a while.
class TextureUploads {
  public:
    const Texture* Get(SDL_Renderer* renderer, const Texture2D& picture);
    // Call once a frame.
    void EndFrame(int keepFrames = 120);
    void Clear() { entries_.clear(); }

  private:
    struct Entry {
        Texture texture;
        uint64_t version = 0;
        int64_t lastUsed = 0;
    };
    std::map<uint64_t, Entry> entries_;  // by picture id
    int64_t frame_ = 0;
};

}  // namespace pomki
