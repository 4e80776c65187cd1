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
//
// The picture a longer one is taken over is kept: when the longer one no longer stands, the
// shorter one, mended the same way, often still does.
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
    size_t pictured() const { return current_.texture ? current_.count : 0; }
    // How many pictures were read back from the target so far.
    size_t picturesTaken() const { return taken_; }

  private:
    friend class DrawList;

    // A picture of the target after its first `count` batches, and those batches as they were
    // when it was taken (their hashes and the pixels each could reach; their vertices and
    // triangles, so that only the triangles of a batch that changed are patched).
    struct Picture {
        SDL_Texture* texture = nullptr;
        size_t count = 0;
        std::vector<uint64_t> hashes;
        std::vector<SDL_Rect> boxes;
        uint64_t textureChanges = 0;  // Texture::Changes() when it was taken
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<uint32_t> first, counts;

        void Drop();
    };

    SDL_Renderer* renderer_ = nullptr;
    uint64_t base_ = 0;             // how the target started: its size and clear colour
    std::vector<uint64_t> hashes_;  // the last frame's batches
    std::vector<SDL_Rect> boxes_;   // and the pixels each could reach
    size_t lastMatch_ = 0;          // batches the last frame shared with the one before
    uint64_t textureChanges_ = 0;   // Texture::Changes() at the last frame
    Picture current_;
    // The picture a longer one was taken over, kept for when that one no longer stands (a
    // big shape in the longer front changing now and then).
    Picture fallback_;
    int width_ = 0, height_ = 0;
    size_t taken_ = 0;
};

}  // namespace pomki
