#pragma once

#include <SDL2/SDL_render.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pomki {

// The picture of a frame's first draws, kept from one frame to the next. A software renderer
// rasterises every triangle of every frame; a stage's background (sky, ground, hills) comes
// first in draw order and is the same frame after frame, while only what follows it moves.
// DrawList::Flush hashes each batch it sends to SDL; the batches at the front that match the
// previous frame's, on a target that started the same way, are drawn once, read back into a
// texture, and from then on copied in one go until one of them changes.
//
// Exact: a copy of the same pixels without blending or scaling is the same picture. A textured
// batch matches only while no texture has been made, dropped or rewritten since the last frame
// (Texture::Changes): until then the same pointer shows the same pixels.
//
// A picture taken while only a little of the front held still is taken anew, on top of
// itself, once a front at least kMinBatches longer has held for two frames.
class PrefixCache {
  public:
    PrefixCache() = default;
    ~PrefixCache();
    PrefixCache(const PrefixCache&) = delete;
    PrefixCache& operator=(const PrefixCache&) = delete;

    // Fewer matching batches than this are drawn as they come: a copy of the whole target is
    // not worth a handful of triangles.
    static constexpr size_t kMinBatches = 4;

    // Forgets the picture (a new target, its renderer gone).
    void Reset();

    // How many of the front batches the picture stands for (0: none).
    size_t pictured() const { return picture_ ? pictured_ : 0; }

  private:
    friend class DrawList;

    SDL_Renderer* renderer_ = nullptr;
    uint64_t base_ = 0;               // how the target started: its size and clear colour
    std::vector<uint64_t> hashes_;    // the last frame's batches
    size_t lastMatch_ = 0;            // batches the last frame shared with the one before
    uint64_t textureChanges_ = 0;     // Texture::Changes() at the last frame
    SDL_Texture* picture_ = nullptr;  // the target after the first `pictured_` batches
    size_t pictured_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace pomki
