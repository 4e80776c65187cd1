#pragma once

#include <SDL2/SDL_rect.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/draw_list.h"

namespace pomki {

// What one frame draws, collected whole before anything is drawn: whether the target is first
// cleared black, then for each camera its clear and its draw list. Remembered from the frame
// last drawn, it tells what a new frame changes: nothing (the frame can be left undone, the
// target still holds its pixels), the pixels inside one rectangle (only those need drawing:
// a character breathing, a hand of a clock), or the whole frame.
//
// Exact: the same clears and the same draws (vertex for vertex, byte for byte) on a target of
// the same size give the same pixels, as long as every texture drawn still holds the pixels it
// had; any texture made, dropped or rewritten since (Texture::Changes) changes the whole frame.
// Outside the rectangle every pixel is reached by the same draws in the same order as before.
class FramePlan {
  public:
    struct Pass {
        bool clears = false;  // fills the screen with `color` before drawing
        Rgba8 color;
        bool cached = false;  // its unchanging front may come from the prefix cache
        DrawList draw;
    };

    // Starts a frame of a `width` × `height` target; the passes' lists keep their memory.
    void Begin(int width, int height, bool clearsBlack);
    Pass& AddPass(bool clears, Rgba8 color, bool cached);
    std::size_t size() const { return count_; }
    Pass& operator[](std::size_t i) { return passes_[i]; }
    bool clearsBlack() const { return clearsBlack_; }

    // Against the frame last remembered: an empty rectangle when this one draws exactly the
    // same, the rectangle of target pixels it changes, or none when it changes all of them.
    std::optional<SDL_Rect> ChangedArea() const;
    // Remembers this frame as the one the target holds (before its lists are flushed).
    void MarkShown();
    // The target no longer holds the remembered frame (replaced, lost, or asked to repaint).
    void ForgetShown() { shownValid_ = false; }

  private:
    struct Shown {
        bool clears = false;
        Rgba8 color;
        bool cached = false;
        DrawList::Snapshot draw;
    };

    int width_ = 0, height_ = 0;
    bool clearsBlack_ = false;
    std::vector<Pass> passes_;
    std::size_t count_ = 0;

    bool shownValid_ = false;
    int shownWidth_ = 0, shownHeight_ = 0;
    bool shownClearsBlack_ = false;
    uint64_t shownTextureChanges_ = 0;
    std::vector<Shown> shown_;
};

}  // namespace pomki
