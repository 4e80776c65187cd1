#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <utility>

#include "platform/render/fill.h"
#include "platform/render/pixel_patches.h"
#include "platform/render/software_copies.h"
#include "platform/render/software_raster.h"
#include "platform/render/software_rects.h"

namespace pomki {

namespace {

// Triangles reaching further than this off the target are cut to it before SDL sees them.
constexpr float kGuardBand = 2048;

SDL_Vertex Mix(const SDL_Vertex& p, const SDL_Vertex& q, float t) {
    auto channel = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(
            std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
    };
    return {{p.position.x + (q.position.x - p.position.x) * t,
             p.position.y + (q.position.y - p.position.y) * t},
            {channel(p.color.r, q.color.r), channel(p.color.g, q.color.g),
             channel(p.color.b, q.color.b), channel(p.color.a, q.color.a)},
            {p.tex_coord.x + (q.tex_coord.x - p.tex_coord.x) * t,
             p.tex_coord.y + (q.tex_coord.y - p.tex_coord.y) * t}};
}

}  // namespace

void DrawList::Fill(const Shape& shape, const Paint& paint, const Affine& toPixels, DrawKey key) {
    mesh_.Clear();
    FillShape(shape, paint, toPixels, mesh_);
    Add(mesh_, nullptr, key);
}

void DrawList::Stroke(const Shape& shape, const LineStyle& style, const Affine& toPixels,
                      DrawKey key) {
    mesh_.Clear();
    StrokeShape(shape, style, toPixels, mesh_);
    Add(mesh_, nullptr, key);
}

void DrawList::Polyline(std::span<const Vec2> points, const LineStyle& style,
                        const Affine& toPixels, DrawKey key) {
    mesh_.Clear();
    StrokePolyline(points, style, toPixels, mesh_);
    Add(mesh_, nullptr, key);
}

void DrawList::Image(const Texture& texture, const Rect& rect, const Affine& toPixels, Rgba8 tint,
                     DrawKey key, const SDL_Rect* source) {
    mesh_.Clear();
    AppendImage(texture, rect, toPixels, tint, mesh_, source);
    Add(mesh_, texture.get(), key);
}

void DrawList::ImageTiled(const Texture& texture, const Rect& rect, Vec2 tile,
                          const Affine& toPixels, Rgba8 tint, DrawKey key) {
    mesh_.Clear();
    AppendTiled(texture, rect, tile, toPixels, tint, mesh_);
    Add(mesh_, texture.get(), key);
}

void DrawList::ImageSliced(const Texture& texture, const Rect& rect, const Insets& border,
                           float unitsPerTexel, const Affine& toPixels, Rgba8 tint, DrawKey key) {
    mesh_.Clear();
    AppendSliced(texture, rect, border, unitsPerTexel, toPixels, tint, mesh_);
    Add(mesh_, texture.get(), key);
}

void DrawList::Text(TextRenderer& text, std::string_view str, const TextStyle& style,
                    const Rect& rect, const Affine& toPixels, DrawKey key) {
    quads_.clear();
    text.Layout(str, style, rect, toPixels, quads_);
    for (const TextQuad& q : quads_) {
        mesh_.Clear();
        mesh_.textured = true;
        const int tl = mesh_.AddVertex(toPixels.Apply(q.topLeft), q.color, {0, 0});
        const int tr = mesh_.AddVertex(toPixels.Apply(q.topRight), q.color, {1, 0});
        const int br = mesh_.AddVertex(toPixels.Apply(q.bottomRight), q.color, {1, 1});
        const int bl = mesh_.AddVertex(toPixels.Apply(q.bottomLeft), q.color, {0, 1});
        mesh_.AddTriangle(tl, tr, br);
        mesh_.AddTriangle(tl, br, bl);
        Add(mesh_, q.texture, key);
    }
}

void DrawList::Geometry(const Mesh& mesh, SDL_Texture* texture, DrawKey key) {
    Add(mesh, texture, key);
}

void DrawList::SetClip(std::optional<SDL_Rect> clip) {
    if (!clip) {
        clip_ = -1;
        return;
    }
    clips_.push_back(*clip);
    clip_ = static_cast<int>(clips_.size()) - 1;
}

void DrawList::Add(const Mesh& mesh, SDL_Texture* texture, DrawKey key) {
    if (mesh.empty()) return;
    const int offset = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), mesh.vertices.begin(), mesh.vertices.end());
    // The opaque part goes first: the blended rims around it are drawn over its edge.
    AddCommand(mesh.solid, offset, texture, texture != nullptr, key);
    AddCommand(mesh.blended, offset, texture, true, key);
}

void DrawList::AddCommand(std::span<const int> indices, int offset, SDL_Texture* texture,
                          bool blend, DrawKey key) {
    if (indices.empty()) return;
    const uint32_t first = static_cast<uint32_t>(indices_.size());
    for (int i : indices) indices_.push_back(i + offset);
    commands_.push_back({fence_, key, sequence_++, texture, blend, clip_, first,
                         static_cast<uint32_t>(indices.size())});
}

void DrawList::Emit(const int tri[3], int width, int height, std::vector<int>& batch) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int k = 0; k < 3; ++k) {
        const SDL_FPoint& p = vertices_[tri[k]].position;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    if (maxX < 0 || maxY < 0 || minX > w || minY > h) return;
    if (minX >= -kGuardBand && minY >= -kGuardBand && maxX <= w + kGuardBand &&
        maxY <= h + kGuardBand) {
        batch.insert(batch.end(), tri, tri + 3);
        return;
    }
    // Cut to the guard band, one side at a time, and fan what is left.
    std::vector<SDL_Vertex> poly = {vertices_[tri[0]], vertices_[tri[1]], vertices_[tri[2]]};
    std::vector<SDL_Vertex> next;
    const float bounds[4] = {-kGuardBand, -kGuardBand, w + kGuardBand, h + kGuardBand};
    for (int side = 0; side < 4 && !poly.empty(); ++side) {
        auto inside = [&](const SDL_Vertex& v) {
            const float c = side % 2 == 0 ? v.position.x : v.position.y;
            return side < 2 ? c >= bounds[side] : c <= bounds[side];
        };
        auto coord = [&](const SDL_Vertex& v) {
            return side % 2 == 0 ? v.position.x : v.position.y;
        };
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const SDL_Vertex& p = poly[i];
            const SDL_Vertex& q = poly[(i + 1) % poly.size()];
            if (inside(p)) next.push_back(p);
            if (inside(p) != inside(q)) {
                const float t = (bounds[side] - coord(p)) / (coord(q) - coord(p));
                next.push_back(Mix(p, q, t));
            }
        }
        poly.swap(next);
    }
    if (poly.size() < 3) return;
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), poly.begin(), poly.end());
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
        batch.insert(batch.end(), {base, base + i, base + i + 1});
    }
}

namespace {

// A batch's hash: how it is drawn and every vertex it draws, in order.
uint64_t HashMix(uint64_t h, uint32_t word) {
    h ^= word;
    h *= 0x100000001b3ull;
    return h ^ (h >> 29);
}

uint64_t HashBatch(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                   SDL_Texture* texture, bool blend, const SDL_Rect* clip) {
    uint64_t h = 0xcbf29ce484222325ull;
    const auto ptr = reinterpret_cast<uintptr_t>(texture);
    h = HashMix(h, static_cast<uint32_t>(ptr));
    h = HashMix(h, static_cast<uint32_t>(static_cast<uint64_t>(ptr) >> 32));
    h = HashMix(h, blend ? 1u : 0u);
    if (clip) {
        for (int v : {clip->x, clip->y, clip->w, clip->h}) h = HashMix(h, static_cast<uint32_t>(v));
    }
    static_assert(sizeof(SDL_Vertex) % 4 == 0);
    for (int i : indices) {
        uint32_t words[sizeof(SDL_Vertex) / 4];
        std::memcpy(words, &vertices[static_cast<size_t>(i)], sizeof(SDL_Vertex));
        for (uint32_t w : words) h = HashMix(h, w);
    }
    return h;
}

// The pixels of a `width` × `height` target a batch's triangles can reach, with a pixel to
// spare either way for SDL's rounding (as DrawList::ChangedArea).
SDL_Rect BatchPixelBox(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                       int width, int height) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i : indices) {
        const SDL_FPoint& p = vertices[static_cast<size_t>(i)].position;
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    if (minX > maxX) return {0, 0, 0, 0};
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
    const int x1 = std::min(width, static_cast<int>(std::ceil(maxX)) + 2);
    const int y1 = std::min(height, static_cast<int>(std::ceil(maxY)) + 2);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool DrawListBoxesMeet(const SDL_Rect& a, const SDL_Rect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
           a.y < b.y + b.h && b.y < a.y + a.h;
}

bool DrawListBoxInside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

void DrawList::Flush(RenderTarget& target, PrefixCache* cache, uint64_t base) {
    SDL_Renderer* renderer = target.renderer();
    const int width = target.width(), height = target.height();
    sorted_.resize(commands_.size());
    std::iota(sorted_.begin(), sorted_.end(), 0u);
    std::sort(sorted_.begin(), sorted_.end(), [this](uint32_t a, uint32_t b) {
        const Command& p = commands_[a];
        const Command& q = commands_[b];
        if (p.fence != q.fence) return p.fence < q.fence;
        if (p.key != q.key) return p.key < q.key;
        return p.sequence < q.sequence;
    });

    batches_.clear();
    drawIndices_.clear();
    for (size_t i = 0; i < sorted_.size();) {
        const Command& head = commands_[sorted_[i]];
        // Neighbours drawn the same way go to SDL in one call.
        batch_.clear();
        size_t j = i;
        for (; j < sorted_.size(); ++j) {
            const Command& c = commands_[sorted_[j]];
            if (c.texture != head.texture || c.blend != head.blend || c.clip != head.clip) break;
            // Drawing inside an area, a shape wholly outside it is not handed to SDL at all
            // (its triangles would only be clipped away, a blended one after a scratch copy).
            if (limit_ && !ReachesLimit(c)) continue;
            for (uint32_t t = c.first; t < c.first + c.count; t += 3) {
                Emit(&indices_[t], width, height, batch_);
            }
        }
        i = j;
        if (batch_.empty()) continue;
        GuardSoftwareRects(vertices_, batch_, head.texture != nullptr, guarded_);
        Batch b{head.texture,
                head.blend,
                head.clip,
                static_cast<uint32_t>(drawIndices_.size()),
                static_cast<uint32_t>(guarded_.size()),
                0,
                {0, 0, 0, 0}};
        drawIndices_.insert(drawIndices_.end(), guarded_.begin(), guarded_.end());
        if (cache) {
            b.hash = HashBatch(vertices_, guarded_, head.texture, head.blend,
                               head.clip >= 0 ? &clips_[head.clip] : nullptr);
            b.box = BatchPixelBox(vertices_, guarded_, width, height);
        }
        batches_.push_back(b);
    }

    // On a surface in memory, untextured batches are rasterised here, as SDL would, but faster.
    rasterSurface_ = target.memorySurface();
    const size_t from = cache && !limit_ ? UseCache(target, *cache, base) : 0;
    int activeClip = -1;
    if (limit_) SDL_RenderSetClipRect(renderer, &*limit_);
    for (size_t i = from; i < batches_.size(); ++i) Submit(renderer, batches_[i], activeClip);
    if (activeClip >= 0 || limit_) SDL_RenderSetClipRect(renderer, nullptr);
    Clear();
}

bool DrawList::ReachesLimit(const Command& c) const {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (uint32_t t = c.first; t < c.first + c.count; ++t) {
        const SDL_FPoint& p = vertices_[static_cast<size_t>(indices_[t])].position;
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // A pixel to spare either way for SDL's rounding.
    const SDL_Rect& a = *limit_;
    return maxX >= static_cast<float>(a.x) - 1 && maxY >= static_cast<float>(a.y) - 1 &&
           minX <= static_cast<float>(a.x + a.w) + 1 && minY <= static_cast<float>(a.y + a.h) + 1;
}

void DrawList::FlushInside(RenderTarget& target, const SDL_Rect& area) {
    if (area.w <= 0 || area.h <= 0) {
        Clear();
        return;
    }
    limit_ = area;
    Flush(target);
    limit_.reset();
}

void DrawList::Submit(SDL_Renderer* renderer, const Batch& b, int& activeClip) {
    if (limit_ && b.clip >= 0) {
        // Inside both its own clip and the area drawn; SDL reads an empty rectangle as none.
        SDL_Rect both;
        if (!SDL_IntersectRect(&clips_[b.clip], &*limit_, &both)) return;
        SDL_RenderSetClipRect(renderer, &both);
        activeClip = -2;  // set again for the next batch
    } else if (b.clip != activeClip) {
        SDL_RenderSetClipRect(renderer, b.clip >= 0 ? &clips_[b.clip]
                                        : limit_    ? &*limit_
                                                    : nullptr);
        activeClip = b.clip;
    }
    if (!b.texture && rasterSurface_) {
        SDL_RenderFlush(renderer);  // what SDL holds lands first
        // The same clip SDL is given above.
        SDL_Rect clip{0, 0, rasterSurface_->w, rasterSurface_->h};
        if (b.clip >= 0) clip = clips_[b.clip];
        if (limit_ && !SDL_IntersectRect(&clip, &*limit_, &clip)) return;
        if (RasterTriangles(rasterSurface_, clip, vertices_,
                            std::span<const int>(drawIndices_).subspan(b.first, b.count),
                            b.blend)) {
            return;
        }
    }
    if (b.texture && rasterSurface_) {
        // Pictures copied one to one, tinted, from the pixels their texture keeps in memory.
        if (const SDL_Surface* texels = Texture::TexelsOf(b.texture)) {
            SDL_RenderFlush(renderer);
            SDL_Rect clip{0, 0, rasterSurface_->w, rasterSurface_->h};
            if (b.clip >= 0) clip = clips_[b.clip];
            if (limit_ && !SDL_IntersectRect(&clip, &*limit_, &clip)) return;
            if (RasterCopies(rasterSurface_, clip, texels, vertices_,
                             std::span<const int>(drawIndices_).subspan(b.first, b.count))) {
                return;
            }
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, b.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (b.texture) {
        // SDL's rectangle path leaves the vertex colour behind as the texture's modulation.
        SDL_SetTextureColorMod(b.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(b.texture, 255);
    }
    SDL_RenderGeometry(renderer, b.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       drawIndices_.data() + b.first, static_cast<int>(b.count));
}

size_t DrawList::UseCache(RenderTarget& target, PrefixCache& cache, uint64_t base) {
    SDL_Renderer* renderer = target.renderer();
    const int width = target.width(), height = target.height();
    if (cache.renderer_ != renderer || cache.width_ != width || cache.height_ != height ||
        cache.base_ != base) {
        cache.Reset();
        cache.renderer_ = renderer;
        cache.width_ = width;
        cache.height_ = height;
        cache.base_ = base;
    }
    // Textured batches are the same only while every texture still holds the pixels it had.
    const bool texturesStand = Texture::Changes() == cache.textureChanges_;
    cache.textureChanges_ = Texture::Changes();

    // Whether the picture still stands, mended where a few small batches changed since it was
    // taken (patches are drawn only where batches are rasterised in place, exactly in any clip).
    auto stands = [&] {
        return cache.current_.texture && cache.current_.count <= batches_.size() &&
               PlanPatches(cache, Texture::Changes() == cache.current_.textureChanges);
    };
    bool usable = stands();
    if (!usable && cache.current_.texture) {
        // The shorter picture this one was taken over may still stand.
        cache.current_.Drop();
        std::swap(cache.current_, cache.fallback_);
        usable = stands();
        if (!usable) cache.current_.Drop();
    }
    if (!usable) patches_.clear();

    // The front that held since the last frame, beyond what the picture stands for. A few
    // small batches changing within it (a clock's hand) are let in: the picture is patched
    // there every frame, which costs far less than drawing everything after them.
    size_t match = usable ? cache.current_.count : 0;
    {
        const int64_t small = int64_t{width} * height /
                              (int64_t{PrefixCache::kPatchShare} * PrefixCache::kPatchShare);
        size_t letIn = 0;
        for (size_t i = match; i < batches_.size() && i < cache.hashes_.size(); ++i) {
            const Batch& b = batches_[i];
            if ((texturesStand || !b.texture) && b.hash == cache.hashes_[i]) {
                match = i + 1;
                continue;
            }
            const SDL_Rect& was = cache.boxes_[i];
            if (++letIn > PrefixCache::kMaxPatchedBatches / 2 ||
                int64_t{b.box.w} * b.box.h > small || int64_t{was.w} * was.h > small) {
                break;
            }
        }
    }
    cache.hashes_.clear();
    cache.boxes_.clear();
    for (const Batch& b : batches_) {
        cache.hashes_.push_back(b.hash);
        cache.boxes_.push_back(b.box);
    }
    // The front that held for two frames: as far as this frame and the last both matched
    // (one that changes every frame would only cost a read-back each time).
    const size_t held = std::min(match, cache.lastMatch_);
    cache.lastMatch_ = match;

    if (usable) {
        DrawPatchedPicture(renderer, cache);
        // A picture taken while little held still (one changing shape near the back) is kept
        // up after more has settled: a front that has held and reaches well past the picture
        // is taken anew on top of it.
        if (held < cache.current_.count + PrefixCache::kMinBatches) return cache.current_.count;
        int activeClip = -1;
        for (size_t i = cache.current_.count; i < held; ++i)
            Submit(renderer, batches_[i], activeClip);
        if (activeClip >= 0) SDL_RenderSetClipRect(renderer, nullptr);
        TakePicture(target, cache, held);
        return held;
    }
    // No picture stands: take a new one of the front that held.
    if (held < PrefixCache::kMinBatches) return 0;
    int activeClip = -1;
    for (size_t i = 0; i < held; ++i) Submit(renderer, batches_[i], activeClip);
    if (activeClip >= 0) SDL_RenderSetClipRect(renderer, nullptr);
    TakePicture(target, cache, held);
    return held;
}

bool DrawList::PlanPatches(const PrefixCache& cache, bool texturesHeld) {
    patches_.clear();
    const size_t count = cache.current_.count;
    size_t changed = 0;
    for (size_t i = 0; i < count; ++i) {
        const Batch& b = batches_[i];
        if (b.hash == cache.current_.hashes[i] && (texturesHeld || !b.texture)) continue;
        if (++changed > PrefixCache::kMaxPatchedBatches) return false;
        if (b.texture || !PatchChangedTriangles(cache, i)) {
            // Where it was drawn when the picture was taken, and where it draws now.
            patches_.push_back(cache.current_.boxes[i]);
            patches_.push_back(b.box);
        }
    }
    if (changed == 0) return true;
    if (!rasterSurface_ || !rasterSurface_->format ||
        rasterSurface_->format->format != SDL_PIXELFORMAT_RGB888) {
        return false;
    }
    const int64_t limit = int64_t{cache.width_} * cache.height_ / PrefixCache::kPatchShare;
    MergePixelPatches(patches_);
    // SDL's copies are not exact when clipped (a scaled one samples from where the clip cuts
    // it), so a textured batch reaching a patch is taken in whole.
    for (bool grown = true; grown;) {
        if (PixelPatchesArea(patches_) > limit) return false;
        grown = false;
        for (size_t i = 0; i < count && !grown; ++i) {
            const Batch& b = batches_[i];
            if (!b.texture) continue;
            for (const SDL_Rect& p : patches_) {
                if (DrawListBoxesMeet(b.box, p) && !DrawListBoxInside(b.box, p)) {
                    patches_.push_back(b.box);
                    MergePixelPatches(patches_);
                    grown = true;
                    break;
                }
            }
        }
    }
    return true;
}

bool DrawList::PatchChangedTriangles(const PrefixCache& cache, size_t index) {
    const Batch& b = batches_[index];
    if (b.count != cache.current_.counts[index]) return false;
    const std::span<const int> now = std::span<const int>(drawIndices_).subspan(b.first, b.count);
    const std::span<const int> then =
        std::span<const int>(cache.current_.indices).subspan(cache.current_.first[index], b.count);
    RasterPairing(vertices_, now, pairingNow_);
    RasterPairing(cache.current_.vertices, then, pairingThen_);
    const size_t triangles = b.count / 3;
    auto differs = [&](size_t t) {
        if (pairingNow_[t] != pairingThen_[t]) return true;
        for (size_t k = 0; k < 3; ++k) {
            // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bytes are the point
            if (std::memcmp(&vertices_[static_cast<size_t>(now[t * 3 + k])],
                            &cache.current_.vertices[static_cast<size_t>(then[t * 3 + k])],
                            sizeof(SDL_Vertex)) != 0) {
                return true;
            }
        }
        return false;
    };
    // A triangle filled as half of a rectangle changes with its other half.
    auto drawnOtherwise = [&](size_t t) {
        if (differs(t)) return true;
        if (pairingNow_[t] == 1) return differs(t + 1);
        if (pairingNow_[t] == 2) return differs(t - 1);
        return false;
    };
    for (size_t t = 0; t < triangles;) {
        if (!drawnOtherwise(t)) {
            ++t;
            continue;
        }
        // One patch around a run of such triangles, where they were and where they are.
        size_t end = t + 1;
        while (end < triangles && drawnOtherwise(end)) ++end;
        patches_.push_back(BatchPixelBox(vertices_, now.subspan(t * 3, (end - t) * 3), cache.width_,
                                         cache.height_));
        patches_.push_back(BatchPixelBox(cache.current_.vertices,
                                         then.subspan(t * 3, (end - t) * 3), cache.width_,
                                         cache.height_));
        t = end;
    }
    return true;
}

void DrawList::DrawPatchedPicture(SDL_Renderer* renderer, const PrefixCache& cache) {
    SDL_SetTextureBlendMode(cache.current_.texture, SDL_BLENDMODE_NONE);
    SDL_RenderSetClipRect(renderer, nullptr);
    if (patches_.empty()) {
        SDL_RenderCopy(renderer, cache.current_.texture, nullptr, nullptr);
        return;
    }
    // Inside the patches the target is still as freshly cleared.
    PixelsAroundPatches(cache.width_, cache.height_, patches_, around_);
    for (const SDL_Rect& r : around_) SDL_RenderCopy(renderer, cache.current_.texture, &r, &r);
    for (const SDL_Rect& patch : patches_) {
        limit_ = patch;
        SDL_RenderSetClipRect(renderer, &patch);
        int activeClip = -1;
        for (size_t i = 0; i < cache.current_.count; ++i) {
            if (DrawListBoxesMeet(batches_[i].box, patch))
                Submit(renderer, batches_[i], activeClip);
        }
        SDL_RenderSetClipRect(renderer, nullptr);
    }
    limit_.reset();
}

bool DrawList::TakePicture(RenderTarget& target, PrefixCache& cache, size_t count) {
    SDL_Renderer* renderer = target.renderer();
    const int width = target.width(), height = target.height();
    SDL_Texture* picture = nullptr;
    if (SDL_Surface* surface = rasterSurface_;
        surface && surface->w == width && surface->h == height && !SDL_MUSTLOCK(surface)) {
        // The target's own pixels in its own format: copied back, SDL's blit is a plain copy
        // of rows rather than a conversion of every pixel.
        SDL_RenderFlush(renderer);
        picture = SDL_CreateTexture(renderer, surface->format->format, SDL_TEXTUREACCESS_STATIC,
                                    width, height);
        if (picture && SDL_UpdateTexture(picture, nullptr, surface->pixels, surface->pitch) != 0) {
            SDL_DestroyTexture(picture);
            picture = nullptr;
        }
    }
    if (!picture) {
        const pomki::Image pixels = target.ReadPixels();
        picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                    width, height);
        if (!picture || pixels.width != width || pixels.height != height ||
            SDL_UpdateTexture(picture, nullptr, pixels.rgba.data(), width * 4) != 0) {
            if (picture) SDL_DestroyTexture(picture);
            return false;
        }
    }
    ++cache.taken_;
    // The picture this one is taken over stays as the fallback.
    cache.fallback_.Drop();
    std::swap(cache.fallback_, cache.current_);
    cache.current_.texture = picture;
    cache.current_.count = count;
    cache.current_.hashes.clear();
    cache.current_.boxes.clear();
    cache.current_.textureChanges = Texture::Changes();
    cache.current_.vertices = vertices_;
    cache.current_.indices = drawIndices_;
    cache.current_.first.clear();
    cache.current_.counts.clear();
    for (size_t i = 0; i < count; ++i) {
        cache.current_.hashes.push_back(batches_[i].hash);
        cache.current_.boxes.push_back(batches_[i].box);
        cache.current_.first.push_back(batches_[i].first);
        cache.current_.counts.push_back(batches_[i].count);
    }
    return true;
}

void DrawList::TakeSnapshot(Snapshot& into) const {
    into.vertices_ = vertices_;
    into.indices_ = indices_;
    into.commands_ = commands_;
    into.clips_ = clips_;
}

namespace {

// The pixels a command's triangles can reach, with a pixel to spare for SDL's rounding.
void GrowDrawListArea(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                      uint32_t first, uint32_t count, float& minX, float& minY, float& maxX,
                      float& maxY) {
    for (uint32_t t = first; t < first + count; ++t) {
        const SDL_FPoint& p = vertices[static_cast<size_t>(indices[t])].position;
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
}

}  // namespace

std::optional<SDL_Rect> DrawList::ChangedArea(const Snapshot& s, int width, int height) const {
    // Compared draw by draw: a list of other draws (added, gone, another texture, key or clip)
    // has no area that bounds the change.
    if (commands_.size() != s.commands_.size() || clips_.size() != s.clips_.size()) {
        return std::nullopt;
    }
    for (size_t i = 0; i < clips_.size(); ++i) {
        const SDL_Rect& a = clips_[i];
        const SDL_Rect& b = s.clips_[i];
        if (a.x != b.x || a.y != b.y || a.w != b.w || a.h != b.h) return std::nullopt;
    }
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (size_t c = 0; c < commands_.size(); ++c) {
        const Command& a = commands_[c];
        const Command& b = s.commands_[c];
        if (a.fence != b.fence || a.key != b.key || a.sequence != b.sequence ||
            a.texture != b.texture || a.blend != b.blend || a.clip != b.clip) {
            return std::nullopt;
        }
        // Byte for byte: a vertex that moved by any amount, or changed colour, is a change (a
        // zero turned negative too, which only draws a frame more than needed).
        bool same = a.count == b.count;
        for (uint32_t t = 0; same && t < a.count; ++t) {
            // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bytes are the point
            same = std::memcmp(&vertices_[static_cast<size_t>(indices_[a.first + t])],
                               &s.vertices_[static_cast<size_t>(s.indices_[b.first + t])],
                               sizeof(SDL_Vertex)) == 0;
        }
        if (same) continue;
        GrowDrawListArea(vertices_, indices_, a.first, a.count, minX, minY, maxX, maxY);
        GrowDrawListArea(s.vertices_, s.indices_, b.first, b.count, minX, minY, maxX, maxY);
    }
    if (minX > maxX) return SDL_Rect{0, 0, 0, 0};
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
    const int x1 = std::min(width, static_cast<int>(std::ceil(maxX)) + 2);
    const int y1 = std::min(height, static_cast<int>(std::ceil(maxY)) + 2);
    if (x1 <= x0 || y1 <= y0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clips_.clear();
    clip_ = -1;
    sequence_ = 0;
    fence_ = 0;
}

}  // namespace pomki
