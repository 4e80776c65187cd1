#pragma once

#include <SDL2/SDL_rect.h>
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
//
// A few small batches in the picture that change (a clock's hand, a turning wheel) do not
// spoil it: the picture is copied around the pixels they reach, now and when it was taken, and
// those patches are drawn again from the clear, every batch of the picture that reaches them
// clipped to them. Untextured batches are rasterised exactly inside any clip; a textured one
// reaching a patch widens the patch to cover it whole, so it is drawn as it is without one.
class PrefixCache {
  public:
    PrefixCache() = default;
    ~PrefixCache();
    PrefixCache(const PrefixCache&) = delete;
    PrefixCache& operator=(const PrefixCache&) = delete;

    // Fewer matching batches than this are drawn as they come: a copy of the whole target is
    // not worth a handful of triangles.
    static constexpr size_t kMinBatches = 4;
    // At most this many changed batches are patched, over at most this share of the target
    // (1 / kPatchShare); beyond, the picture is given up as before.
    static constexpr size_t kMaxPatchedBatches = 48;
    static constexpr int kPatchShare = 8;

    // Forgets the picture (a new target, its renderer gone).
    void Reset();

    // How many of the front batches the picture stands for (0: none).
    size_t pictured() const { return picture_ ? pictured_ : 0; }

  private:
    friend class DrawList;

    SDL_Renderer* renderer_ = nullptr;
    uint64_t base_ = 0;                    // how the target started: its size and clear colour
    std::vector<uint64_t> hashes_;         // the last frame's batches
    std::vector<SDL_Rect> boxes_;          // and the pixels each could reach
    std::vector<uint64_t> pictureHashes_;  // the pictured batches, as they were taken
    std::vector<SDL_Rect> pictureBoxes_;
    uint64_t pictureTextureChanges_ = 0;  // Texture::Changes() when it was taken
    // What they drew: the frame's vertices and each batch's triangles among them, so that only
    // the triangles of a batch that changed are patched.
    std::vector<SDL_Vertex> pictureVertices_;
    std::vector<int> pictureIndices_;
    std::vector<uint32_t> pictureFirst_, pictureCount_;
    size_t lastMatch_ = 0;            // batches the last frame shared with the one before
    uint64_t textureChanges_ = 0;     // Texture::Changes() at the last frame
    SDL_Texture* picture_ = nullptr;  // the target after the first `pictured_` batches
    size_t pictured_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace pomki
