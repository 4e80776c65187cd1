/*
 * Reduces rectangles to disjoint patches and works out the rest of a target around them.
 * PixelsAroundPatches cuts the target into bands at the patches' top and bottom edges and collects
 * the gaps in each band from left to right. PixelPatchesArea does not look for overlaps, so it
 * counts each pixel once only after MergePixelPatches.
 */
#include "platform/render/pixel_patches.h"

#include <algorithm>

namespace pomki {

namespace {

bool PatchesOverlap(const SDL_Rect& a, const SDL_Rect& b) {
    // The comparisons are strict: rectangles that merely share an edge, such as x 0 to 4 and x 4
    // to 8, stay apart.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect PatchBounds(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void MergePixelPatches(std::vector<SDL_Rect>& patches) {
    std::erase_if(patches, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
    // A merged rectangle can reach others it did not before: start over until nothing merges.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < patches.size() && !merged; ++i) {
            for (size_t j = i + 1; j < patches.size(); ++j) {
                if (!PatchesOverlap(patches[i], patches[j])) continue;
                // The bounds can take in pixels of neither: (0, 0, 2, 2) and (1, 1, 2, 2) cover 7
                // pixels and become (0, 0, 3, 3), which has 9. Each merge removes one rectangle,
                // so the restarts come to an end.
                patches[i] = PatchBounds(patches[i], patches[j]);
                patches.erase(patches.begin() + static_cast<ptrdiff_t>(j));
                merged = true;
                break;
            }
        }
    }
}

void PixelsAroundPatches(int width, int height, const std::vector<SDL_Rect>& patches,
                         std::vector<SDL_Rect>& out) {
    out.clear();
    // Height 10 and a patch from y 2 to 5 give the bands 0 to 2, 2 to 5 and 5 to 10. Repeated
    // edges are removed below, so no band is empty.
    std::vector<int> ys = {0, height};
    for (const SDL_Rect& r : patches) {
        ys.push_back(std::clamp(r.y, 0, height));
        ys.push_back(std::clamp(r.y + r.h, 0, height));
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<SDL_Rect> across;
    for (size_t b = 0; b + 1 < ys.size(); ++b) {
        const int y0 = ys[b], y1 = ys[b + 1];
        // The patches crossing this band cover it from top to bottom (its edges are theirs).
        across.clear();
        for (const SDL_Rect& r : patches) {
            if (r.y <= y0 && r.y + r.h >= y1) across.push_back(r);
        }
        std::sort(across.begin(), across.end(),
                  [](const SDL_Rect& p, const SDL_Rect& q) { return p.x < q.x; });
        int x = 0;
        for (const SDL_Rect& r : across) {
            const int from = std::clamp(r.x, 0, width), to = std::clamp(r.x + r.w, 0, width);
            if (from > x) out.push_back({x, y0, from - x, y1 - y0});
            x = std::max(x, to);
        }
        if (x < width) out.push_back({x, y0, width - x, y1 - y0});
    }
}

int64_t PixelPatchesArea(const std::vector<SDL_Rect>& patches) {
    int64_t area = 0;
    // Widened before multiplying, so a large patch does not overflow int.
    for (const SDL_Rect& r : patches) area += int64_t{r.w} * r.h;
    return area;
}

}  // namespace pomki
