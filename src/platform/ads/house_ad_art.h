#pragma once

#include "platform/render/affine.h"
#include "platform/render/draw_list.h"
#include "platform/render/rect.h"

namespace pomki {

class TextRenderer;

// The house ads' creatives, drawn from shapes and text in screen points (origin bottom left)
// and animated by the frames they have been on screen, so a screenshot of a frame is always
// the same picture.
namespace house_ad_art {

struct Canvas {
    DrawList& draw;
    TextRenderer* text;  // null: no text drawn
    Affine toPixels;
};

// The banner strip: a small card that takes turns between a stage of the game and the maker's
// social page, next to the game's name.
void Banner(Canvas& c, const Rect& rect, long frames);
// The full-screen interstitial; `closeShown` once its close button may be used.
void Interstitial(Canvas& c, const Rect& screen, long frames, bool closeShown,
                  const Rect& closeButton);
// The rewarded "video": a stage played by itself, with the seconds left to the reward.
void RewardedVideo(Canvas& c, const Rect& screen, long frames, bool rewarded,
                   const Rect& closeButton);

}  // namespace house_ad_art
}  // namespace pomki
