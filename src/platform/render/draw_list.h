#pragma once

#include <SDL2/SDL_render.h>

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/affine.h"
#include "platform/render/image_quads.h"
#include "platform/render/mesh.h"
#include "platform/render/paint.h"
#include "platform/render/prefix_cache.h"
#include "platform/render/rect.h"
#include "platform/render/render_target.h"
#include "platform/render/shape.h"
#include "platform/render/stroke.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"

namespace pomki {

// Where a draw lands in the frame: lower layers first, then lower order; equal keys keep the
// order they were added in. Renderer components map sorting layer and order in layer onto it.
struct DrawKey {
    int layer = 0;
    int order = 0;
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 misreads a defaulted <=>
    auto operator<=>(const DrawKey&) const = default;
};

// A frame's drawing, collected from anywhere and drawn in key order by Flush(). Every call takes
// the local-to-pixel map of what it draws (an object's transform times its camera's matrix) and
// tessellates at once, so the arguments need not outlive the call; textures (and the text
// renderer's lines) must live until Flush().
//
// Shapes and lines come with their one-pixel anti-aliased rims. The same calls in the same order
// give the same pixels.
class DrawList {
  public:
    void Fill(const Shape& shape, const Paint& paint, const Affine& toPixels, DrawKey key = {});
    // The shape's outline stroked, centred on its edge.
    void Stroke(const Shape& shape, const LineStyle& style, const Affine& toPixels,
                DrawKey key = {});
    void Polyline(std::span<const Vec2> points, const LineStyle& style, const Affine& toPixels,
                  DrawKey key = {});

    void Image(const Texture& texture, const Rect& rect, const Affine& toPixels, Rgba8 tint = {},
               DrawKey key = {}, const SDL_Rect* source = nullptr);
    void ImageTiled(const Texture& texture, const Rect& rect, Vec2 tile, const Affine& toPixels,
                    Rgba8 tint = {}, DrawKey key = {});
    void ImageSliced(const Texture& texture, const Rect& rect, const Insets& border,
                     float unitsPerTexel, const Affine& toPixels, Rgba8 tint = {},
                     DrawKey key = {});

    void Text(TextRenderer& text, std::string_view str, const TextStyle& style, const Rect& rect,
              const Affine& toPixels, DrawKey key = {});

    // Geometry built directly with the tessellators (FillShape, StrokePolyline, ...), for
    // components that shape their own meshes; `texture` may be null.
    void Geometry(const Mesh& mesh, SDL_Texture* texture, DrawKey key = {});

    // Everything added after this draws after everything added before, whatever the keys: a
    // camera's screen layers over its world, in one flush.
    void Fence() { ++fence_; }

    // Clips the draws added after this, until changed or flushed, to a pixel rectangle of the
    // target; nullopt for none.
    void SetClip(std::optional<SDL_Rect> clip);

    // Draws everything into `target` (SDL's queue is drawn out when pixels are read or the frame
    // is presented) and empties the list. With a `cache`, on a target that `base` says started
    // as it did last time (freshly cleared: its size and colour), the draws at the front that
    // are the same as last frame's are copied from its picture instead (prefix_cache.h).
    void Flush(RenderTarget& target, PrefixCache* cache = nullptr, uint64_t base = 0);
    void Clear();
    bool empty() const { return commands_.empty(); }

    // Flush, drawing only the pixels inside `area` (each draw clipped to it); the target's
    // pixels elsewhere are kept. Without the prefix cache. Inside `area` the pixels are those a
    // whole Flush gives.
    void FlushInside(RenderTarget& target, const SDL_Rect& area);

    // The draws added since the last Flush, kept so that a later frame can tell what it changed.
    class Snapshot;
    void TakeSnapshot(Snapshot& into) const;
    // Against the draws of `snapshot` on a `width` × `height` target: an empty rectangle when
    // this list draws exactly the same (vertex for vertex, byte for byte), else the pixels the
    // draws that differ can reach, before or now; none when the lists are not the same draws
    // (one added or gone, another key, texture, blend or clip). Textures are compared by
    // pointer: a texture rewritten since is the caller's to notice (Texture::Changes).
    std::optional<SDL_Rect> ChangedArea(const Snapshot& snapshot, int width, int height) const;

  private:
    struct Command {
        uint32_t fence;
        DrawKey key;
        uint32_t sequence;
        SDL_Texture* texture;
        bool blend;
        int clip;  // index into clips_, or -1
        uint32_t first;
        uint32_t count;
    };

    // One SDL call's worth: neighbours in key order drawn the same way.
    struct Batch {
        SDL_Texture* texture;
        bool blend;
        int clip;
        uint32_t first;  // into drawIndices_
        uint32_t count;
        uint64_t hash;
        SDL_Rect box;  // the pixels it can reach (with the cache only)
    };

    void Add(const Mesh& mesh, SDL_Texture* texture, DrawKey key);
    void Submit(SDL_Renderer* renderer, const Batch& batch, int& activeClip);
    // Whether a command's triangles come near FlushInside's area.
    bool ReachesLimit(const Command& command) const;
    // Takes or uses the cache's picture; returns the batches it stands for.
    size_t UseCache(RenderTarget& target, PrefixCache& cache, uint64_t base);
    // Reads the target back into the cache's picture (replacing the one it had) standing for
    // the first `count` batches; false when that fails and the old picture, if any, stays.
    bool TakePicture(RenderTarget& target, PrefixCache& cache, size_t count);
    // The patches (pixel_patches.h) that mend the cache's picture into this frame's first
    // pictured batches, in `patches_`; false when too much changed for it to be worth it.
    // Unless `texturesHeld` (no texture made, dropped or rewritten since the picture was taken;
    // a texture's memory can come back as another with the same pointer) every textured one
    // counts as changed.
    bool PlanPatches(const PrefixCache& cache, bool texturesHeld);
    // The picture copied around `patches_`, and the pictured batches drawn inside them.
    void DrawPatchedPicture(SDL_Renderer* renderer, const PrefixCache& cache);
    // Patches where the untextured pictured batch `index` draws otherwise than it did: around
    // the runs of its triangles that moved, changed or are paired otherwise; false when its
    // triangles cannot be matched one for one.
    bool PatchChangedTriangles(const PrefixCache& cache, size_t index);
    void AddCommand(std::span<const int> indices, int offset, SDL_Texture* texture, bool blend,
                    DrawKey key);
    // Appends the triangle to `batch`, dropped when off the target and cut down when it reaches
    // so far out that SDL's integer edge arithmetic would overflow.
    void Emit(const int tri[3], int width, int height, std::vector<int>& batch);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Command> commands_;
    std::vector<SDL_Rect> clips_;
    int clip_ = -1;
    std::optional<SDL_Rect> limit_;  // FlushInside's area
    uint32_t sequence_ = 0;
    uint32_t fence_ = 0;

    // Scratch kept between frames so a steady frame allocates nothing.
    Mesh mesh_;
    std::vector<TextQuad> quads_;
    std::vector<uint32_t> sorted_;
    std::vector<int> batch_;
    std::vector<int> guarded_;
    std::vector<Batch> batches_;
    std::vector<int> drawIndices_;
    std::vector<SDL_Rect> patches_;
    std::vector<SDL_Rect> around_;
    std::vector<uint8_t> pairingNow_, pairingThen_;
    // The target's pixels while a flush draws into a surface in memory, else null.
    SDL_Surface* rasterSurface_ = nullptr;
};

class DrawList::Snapshot {
  private:
    friend class DrawList;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Command> commands_;
    std::vector<SDL_Rect> clips_;
};

}  // namespace pomki
