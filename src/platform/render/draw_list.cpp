#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/render/fill.h"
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
    commands_.push_back(
        {key, sequence_++, texture, blend, clip_, first, static_cast<uint32_t>(indices.size())});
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

void DrawList::Flush(RenderTarget& target) {
    SDL_Renderer* renderer = target.renderer();
    const int width = target.width(), height = target.height();
    sorted_.resize(commands_.size());
    std::iota(sorted_.begin(), sorted_.end(), 0u);
    std::sort(sorted_.begin(), sorted_.end(), [this](uint32_t a, uint32_t b) {
        const Command& p = commands_[a];
        const Command& q = commands_[b];
        if (p.key != q.key) return p.key < q.key;
        return p.sequence < q.sequence;
    });

    int activeClip = -1;
    for (size_t i = 0; i < sorted_.size();) {
        const Command& head = commands_[sorted_[i]];
        // Neighbours drawn the same way go to SDL in one call.
        batch_.clear();
        size_t j = i;
        for (; j < sorted_.size(); ++j) {
            const Command& c = commands_[sorted_[j]];
            if (c.texture != head.texture || c.blend != head.blend || c.clip != head.clip) break;
            for (uint32_t t = c.first; t < c.first + c.count; t += 3) {
                Emit(&indices_[t], width, height, batch_);
            }
        }
        i = j;
        if (batch_.empty()) continue;
        if (head.clip != activeClip) {
            SDL_RenderSetClipRect(renderer, head.clip >= 0 ? &clips_[head.clip] : nullptr);
            activeClip = head.clip;
        }
        SDL_SetRenderDrawBlendMode(renderer, head.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        if (head.texture) {
            // SDL's rectangle path leaves the vertex colour behind as the texture's modulation.
            SDL_SetTextureColorMod(head.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(head.texture, 255);
        }
        GuardSoftwareRects(vertices_, batch_, head.texture != nullptr, guarded_);
        SDL_RenderGeometry(renderer, head.texture, vertices_.data(),
                           static_cast<int>(vertices_.size()), guarded_.data(),
                           static_cast<int>(guarded_.size()));
    }
    if (activeClip >= 0) SDL_RenderSetClipRect(renderer, nullptr);
    Clear();
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clips_.clear();
    clip_ = -1;
    sequence_ = 0;
}

}  // namespace pomki
