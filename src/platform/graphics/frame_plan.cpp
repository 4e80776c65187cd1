/*
 * Collects a frame's passes and compares them with a snapshot of the last frame drawn. The order
 * is Begin, AddPass for each camera, ChangedArea, then MarkShown.
 */
#include "platform/graphics/frame_plan.h"

#include "platform/render/texture.h"

namespace pomki {

void FramePlan::Begin(int width, int height, bool clearsBlack) {
    width_ = width;
    height_ = height;
    clearsBlack_ = clearsBlack;
    // Passes beyond count_ are kept for reuse; passes_ never shrinks.
    for (std::size_t i = 0; i < count_; ++i) passes_[i].draw.Clear();
    count_ = 0;
}

// The reference lasts only until the next AddPass, which may grow the vector and move its
// elements.
FramePlan::Pass& FramePlan::AddPass(bool clears, Rgba8 color, bool cached) {
    if (count_ == passes_.size()) passes_.emplace_back();
    Pass& p = passes_[count_++];
    p.clears = clears;
    p.color = color;
    p.cached = cached;
    p.draw.Clear();
    return p;
}

std::optional<SDL_Rect> FramePlan::ChangedArea() const {
    if (!shownValid_ || shownWidth_ != width_ || shownHeight_ != height_ ||
        shownClearsBlack_ != clearsBlack_ || shownTextureChanges_ != Texture::Changes() ||
        shown_.size() != count_) {
        return std::nullopt;
    }
    SDL_Rect area{0, 0, 0, 0};
    for (std::size_t i = 0; i < count_; ++i) {
        const Pass& p = passes_[i];
        const Shown& s = shown_[i];
        // The colour counts only when the pass clears.
        if (p.clears != s.clears || (p.clears && p.color != s.color) || p.cached != s.cached) {
            return std::nullopt;
        }
        std::optional<SDL_Rect> changed = p.draw.ChangedArea(s.draw, width_, height_);
        if (!changed) return std::nullopt;
        if (changed->w <= 0 || changed->h <= 0) continue;
        // A zero width means no change found yet. Later areas widen it to the bounding box: x 10
        // to 30 and x 50 to 60 together give 10 to 60.
        if (area.w <= 0) {
            area = *changed;
        } else {
            SDL_UnionRect(&area, &*changed, &area);
        }
    }
    return area;
}

void FramePlan::MarkShown() {
    shownValid_ = true;
    shownWidth_ = width_;
    shownHeight_ = height_;
    shownClearsBlack_ = clearsBlack_;
    shownTextureChanges_ = Texture::Changes();
    shown_.resize(count_);
    for (std::size_t i = 0; i < count_; ++i) {
        shown_[i].clears = passes_[i].clears;
        shown_[i].color = passes_[i].color;
        shown_[i].cached = passes_[i].cached;
        passes_[i].draw.TakeSnapshot(shown_[i].draw);
    }
}

}  // namespace pomki
