/*
 * Draws the house ads as vector shapes and text, with no image files. The three public functions
 * each lay out one ad format and share the small pictures above them, chiefly MiniStage, a looping
 * scene whose look depends only on its rectangle and a time from 0 to 1. Nothing is kept between
 * calls: the frame count passed in fixes the whole picture, so the same frame gives the same
 * drawing. Coordinates are screen points with y pointing up, and later shapes cover earlier ones.
 */
#include "platform/ads/house_ad_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/core/math.h"
#include "platform/render/text.h"

namespace pomki::house_ad_art {
namespace {

using mathf::kPi;

constexpr long kFps = 60;

// Takes 0xRRGGBB; the casts keep the low byte of each shift, so 0xFF6F91 becomes 255, 111, 145.
Rgba8 Hex(uint32_t rgb, uint8_t a = 255) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
            static_cast<uint8_t>(rgb), a};
}

const Rgba8 kInk = Hex(0x4A3B2C);
const Rgba8 kCream = Hex(0xFFF6E8);
const Rgba8 kPink = Hex(0xFF6F91);

void Label(Canvas& c, std::string_view str, const Rect& rect, float size, Rgba8 color,
           HAlign align = HAlign::Center, float outline = 0,
           Rgba8 outlineColor = {255, 255, 255, 255}) {
    // Without a text renderer the words are left out and the shapes are still drawn.
    if (!c.text) return;
    TextStyle style;
    style.size = size;
    style.color = color;
    style.align = align;
    style.valign = VAlign::Middle;
    style.outline = outline;
    style.outlineColor = outlineColor;
    c.draw.Text(*c.text, str, style, rect, c.toPixels);
}

// The game's character: a soft pink round body with a sprout on top, happy eyes, blush and
// little feet; it squashes as it breathes.
void Pomki(Canvas& c, Vec2 at, float size, float phase) {
    // Width is multiplied and height divided by the same factor, so the body keeps its area as it
    // breathes. For size 100 it is 100 × 92 at rest and about 105 × 87.6 at its widest.
    const float squash = 1 + 0.05f * std::sin(phase);
    const Vec2 body{size * squash, size / squash * 0.92f};
    // The given point is where the character stands, so the centre lies half a body height above
    // it.
    const Vec2 mid{at.x, at.y + body.y / 2};
    for (float side : {-1.0f, 1.0f}) {
        c.draw.Fill(
            Ellipse{{at.x + side * size * 0.2f, at.y + size * 0.03f}, {size * 0.13f, size * 0.07f}},
            Hex(0xE98AA3), c.toPixels);
    }
    // The sprout: a stem and a leaf.
    const Vec2 top{mid.x + size * 0.04f, mid.y + body.y / 2};
    const Vec2 stem[] = {{top.x, top.y - size * 0.02f},
                         {top.x + size * 0.02f, top.y + size * 0.12f}};
    c.draw.Polyline(stem, LineStyle::Solid(std::max(1.0f, size * 0.04f), Hex(0x6FAF4F)),
                    c.toPixels);
    c.draw.Fill(Ellipse{{top.x + size * 0.11f, top.y + size * 0.13f}, {size * 0.1f, size * 0.05f}},
                Hex(0x7CC35A), c.toPixels);
    // Drawn after the feet and the stem, so that it hides where they join the body.
    c.draw.Fill(Ellipse{mid, body / 2},
                Paint::Radial({mid.x - size * 0.15f, mid.y + size * 0.2f}, size * 0.75f,
                              Hex(0xFFE1EA), Hex(0xF59AB5)),
                c.toPixels);
    c.draw.Stroke(Ellipse{mid, body / 2},
                  LineStyle::Solid(std::max(1.0f, size * 0.035f), Hex(0xC9728C)), c.toPixels);
    // Happy eyes (two small arcs), blush and a smile.
    const float eyeY = mid.y + body.y * 0.06f;
    LineStyle ink = LineStyle::Solid(std::max(1.0f, size * 0.04f), kInk);
    ink.cap = LineCap::Round;
    for (float side : {-1.0f, 1.0f}) {
        const float ex = mid.x + side * size * 0.18f;
        const Vec2 eye[] = {{ex - size * 0.07f, eyeY - size * 0.02f},
                            {ex, eyeY + size * 0.04f},
                            {ex + size * 0.07f, eyeY - size * 0.02f}};
        c.draw.Polyline(eye, ink, c.toPixels);
        c.draw.Fill(Ellipse{{mid.x + side * size * 0.3f, eyeY - size * 0.12f},
                            {size * 0.08f, size * 0.05f}},
                    Hex(0xFF6F91, 170), c.toPixels);
    }
    // The middle point is the lowest, which curves the smile up at its ends; the eyes use the same
    // three-point trick with the middle raised.
    const Vec2 smile[] = {{mid.x - size * 0.08f, eyeY - size * 0.12f},
                          {mid.x, eyeY - size * 0.18f},
                          {mid.x + size * 0.08f, eyeY - size * 0.12f}};
    c.draw.Polyline(smile, ink, c.toPixels);
}

void Cloud(Canvas& c, Vec2 at, float size) {
    const Rgba8 white = Hex(0xFFFFFF, 230);
    c.draw.Fill(Circle{at, size * 0.5f}, white, c.toPixels);
    c.draw.Fill(Circle{{at.x - size * 0.5f, at.y - size * 0.12f}, size * 0.36f}, white, c.toPixels);
    c.draw.Fill(Circle{{at.x + size * 0.5f, at.y - size * 0.1f}, size * 0.4f}, white, c.toPixels);
}

// A stage in miniature inside `r`: two cliffs over the sea; a stroke is drawn from one to the
// other and the character slides across it. `t` runs from 0 to 1 over one play.
void MiniStage(Canvas& c, const Rect& r, float t) {
    c.draw.Fill(Box{r.Center(), {r.w, r.h}}, Hex(0xB8E4F9), c.toPixels);
    // Round things are sized by the shorter side, so they keep their shape in a square card as
    // well as in a wide scene.
    const float u = std::min(r.w, r.h);
    c.draw.Fill(Circle{{r.x + r.w * 0.82f, r.y + r.h * 0.8f}, u * 0.09f}, Hex(0xFFE27A),
                c.toPixels);
    // The sine is 0 at both ends of a play, so the cloud drifts right and comes back without a
    // jump when the scene loops.
    Cloud(c, {r.x + r.w * 0.25f + r.w * 0.1f * std::sin(t * kPi), r.y + r.h * 0.78f}, u * 0.14f);
    // The sea, and the cliffs on either side of it.
    const float seaTop = r.y + r.h * 0.22f;
    c.draw.Fill(Box{{r.x + r.w / 2, (r.y + seaTop) / 2}, {r.w, seaTop - r.y}},
                Paint::Linear({0, seaTop}, Hex(0x4FA3E0), {0, r.y}, Hex(0x2E6FB5)), c.toPixels);
    const float cliffTop = r.y + r.h * 0.45f;
    const float cliffW = r.w * 0.28f;
    // Each cliff takes 28% of the width and covers the sea behind it, which leaves a gap of 44% in
    // the middle.
    c.draw.Fill(Box{{r.x + cliffW / 2, (r.y + cliffTop) / 2}, {cliffW, cliffTop - r.y}},
                Hex(0x8BC34A), c.toPixels);
    c.draw.Fill(Box{{r.x + r.w - cliffW / 2, (r.y + cliffTop) / 2}, {cliffW, cliffTop - r.y}},
                Hex(0x8BC34A), c.toPixels);
    // The stroke, a slight sag between the cliff edges, drawn over the first half.
    const Vec2 a{r.x + cliffW - u * 0.02f, cliffTop};
    const Vec2 b{r.x + r.w - cliffW + u * 0.02f, cliffTop};
    // Reaches 1 at t of about 0.45, just before the character sets off at 0.5.
    const float drawn = std::clamp(t * 2.2f, 0.0f, 1.0f);
    std::vector<Vec2> points;
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        float s = static_cast<float>(i) / kSteps;
        // Cuts the line at the drawn share: at t = 0.25 that is 0.55, so steps 0 to 13 of 24 are
        // kept.
        if (s > drawn) break;
        points.push_back({a.x + (b.x - a.x) * s, a.y - std::sin(s * kPi) * r.h * 0.06f});
    }
    // At the very start there is a single point, which makes no line yet.
    if (points.size() >= 2) {
        LineStyle pen = LineStyle::Solid(std::max(2.0f, u * 0.035f), kInk);
        pen.cap = LineCap::Round;
        c.draw.Polyline(points, pen, c.toPixels);
    }
    // The character waits on the left cliff, then slides over once the stroke stands.
    const float slide = std::clamp((t - 0.5f) * 2.5f, 0.0f, 1.0f);
    // Smoothstep, for a soft start and stop: a quarter of the time covers about 16% of the way,
    // half the time covers half.
    const float ease = slide * slide * (3 - 2 * slide);
    const float px = a.x - u * 0.1f + (b.x - a.x + u * 0.2f) * ease;
    // The same sag as the stroke, so the feet follow the line. The clamp holds the character at
    // cliff height before and after the crossing.
    const float py =
        cliffTop - std::sin(std::clamp((px - a.x) / (b.x - a.x), 0.0f, 1.0f) * kPi) * r.h * 0.06f;
    Pomki(c, {px, py + u * 0.015f}, u * 0.2f, t * 12);
    if (t > 0.92f) {
        // The heart swells from nothing as the play ends, reaching 96% of its size at t = 1.
        const float pop = std::min(1.0f, (t - 0.92f) * 12);
        c.draw.Fill(Heart{{px, py + u * 0.32f}, {u * 0.12f * pop, u * 0.11f * pop}}, kPink,
                    c.toPixels);
    }
}

// The maker's page in miniature: a speech balloon with a heart, "follow me".
void SocialCard(Canvas& c, const Rect& r, float t) {
    c.draw.Fill(Box{r.Center(), {r.w, r.h}},
                Paint::Linear({0, r.y + r.h}, Hex(0xFFB3C6), {0, r.y}, Hex(0xFFE3EC)), c.toPixels);
    const float u = std::min(r.w, r.h);
    // Cutting off the negative half of the sine gives two beats per play with a rest after each;
    // the heart grows by up to 12%.
    const float beat = 1 + 0.12f * std::max(0.0f, std::sin(t * kPi * 4));
    c.draw.Fill(RoundedBox{{r.x + r.w / 2, r.y + r.h * 0.58f}, {u * 0.7f, u * 0.5f}, u * 0.14f},
                Hex(0xFFFFFF), c.toPixels);
    c.draw.Fill(Heart{{r.x + r.w / 2, r.y + r.h * 0.58f}, {u * 0.3f * beat, u * 0.27f * beat}},
                kPink, c.toPixels);
    Label(c, "フォロー", {r.x, r.y, r.w, r.h * 0.3f}, u * 0.17f, kInk);
}

void AdBadge(Canvas& c, Vec2 center, float size) {
    c.draw.Fill(RoundedBox{center, {size * 1.6f, size}, size * 0.25f}, Hex(0xF5B700), c.toPixels);
    Label(c, "AD", Rect::Centered(center, {size * 1.6f, size}), size * 0.7f, Hex(0xFFFFFF));
}

void CloseButton(Canvas& c, const Rect& r, bool usable) {
    const Vec2 mid = r.Center();
    // The radius comes from the width alone, so the rectangle is expected to be square.
    const float rad = r.w / 2;
    c.draw.Fill(Circle{mid, rad}, usable ? Hex(0xFFFFFF, 235) : Hex(0xFFFFFF, 110), c.toPixels);
    c.draw.Stroke(Circle{mid, rad}, LineStyle::Solid(2, Hex(0x4A3B2C, usable ? 255 : 90)),
                  c.toPixels);
    // A button that cannot be used yet stays a faint disc without its cross.
    if (!usable) return;
    LineStyle cross = LineStyle::Solid(3.5f, kInk);
    cross.cap = LineCap::Round;
    const float k = rad * 0.42f;
    const Vec2 d1[] = {{mid.x - k, mid.y - k}, {mid.x + k, mid.y + k}};
    const Vec2 d2[] = {{mid.x - k, mid.y + k}, {mid.x + k, mid.y - k}};
    c.draw.Polyline(d1, cross, c.toPixels);
    c.draw.Polyline(d2, cross, c.toPixels);
}

// A ring that empties as `left` goes from 1 to 0, with a number in it.
void CountdownRing(Canvas& c, const Rect& r, float left, int number) {
    const Vec2 mid = r.Center();
    const float rad = r.w / 2;
    c.draw.Fill(Circle{mid, rad}, Hex(0x000000, 120), c.toPixels);
    std::vector<Vec2> arc;
    // A full ring has 48 segments and a half ring 24. The floor of 2 keeps the division below
    // valid when almost nothing is left.
    const int steps = std::max(2, static_cast<int>(48 * left));
    for (int i = 0; i <= steps; ++i) {
        // Starts at the top and runs clockwise: with half left, the arc ends at the bottom.
        float a = kPi / 2 - 2 * kPi * left * static_cast<float>(i) / steps;
        arc.push_back({mid.x + std::cos(a) * (rad - 3), mid.y + std::sin(a) * (rad - 3)});
    }
    // With nothing left, all the points fall on one spot, so the arc is skipped.
    if (left > 0) c.draw.Polyline(arc, LineStyle::Solid(3, Hex(0xFFFFFF)), c.toPixels);
    Label(c, std::to_string(number), r, rad * 1.1f, Hex(0xFFFFFF));
}

}  // namespace

void Banner(Canvas& c, const Rect& r, long frames) {
    const float t = static_cast<float>(frames) / kFps;
    c.draw.Fill(RoundedBox{r.Center(), {r.w, r.h}, 6}, kCream, c.toPixels);
    c.draw.Stroke(RoundedBox{r.Center(), {r.w - 1, r.h - 1}, 6},
                  LineStyle::Solid(1.5f, Hex(0xE0C9A6)), c.toPixels);
    // The card takes turns: a stage for four seconds, the maker's page for four.
    const float card = r.h - 8;
    const Rect cardRect{r.x + 4, r.y + 4, card, card};
    // At frame 300, t is 5 seconds: the second four-second turn, so the maker's page shows, a
    // quarter of the way through its play.
    const bool social = static_cast<long>(t / 4) % 2 == 1;
    const float within = std::fmod(t, 4.0f) / 4.0f;
    if (social)
        SocialCard(c, cardRect, within);
    else
        MiniStage(c, cardRect, within);
    c.draw.Stroke(Box{cardRect.Center(), {card, card}}, LineStyle::Solid(1, Hex(0xE0C9A6)),
                  c.toPixels);
    // Leaves room for the badge: in a 320 × 50 banner the card is 42 wide, so the words run from
    // 54 to 284 and the badge starts near 289.
    const Rect words{cardRect.x + card + 8, r.y, r.w - card - 48, r.h};
    Label(c, "ポムキをまもれ！", {words.x, words.y + r.h * 0.45f, words.w, r.h * 0.5f}, 15, kInk,
          HAlign::Left);
    Label(c, social ? "つくったひとを フォローしてね" : "せんをひいて ステージクリア",
          {words.x, words.y + r.h * 0.05f, words.w, r.h * 0.45f}, 11, Hex(0x8A7560), HAlign::Left);
    AdBadge(c, {r.x + r.w - 20, r.y + r.h - 12}, 14);
}

void Interstitial(Canvas& c, const Rect& s, long frames, bool closeShown, const Rect& closeButton) {
    const float t = static_cast<float>(frames) / kFps;
    c.draw.Fill(Box{s.Center(), {s.w, s.h}}, Hex(0xFFE4C2), c.toPixels);
    // Centred from the width and height alone, so the screen rectangle is expected to start at the
    // origin.
    const Rect card = Rect::Centered({s.w / 2, s.h / 2}, {s.w - 40, s.h * 0.66f});
    c.draw.Fill(RoundedBox{card.Center(), {card.w, card.h}, 22}, Hex(0xFFFFFF), c.toPixels);
    const Rect scene{card.x + 14, card.y + card.h * 0.42f, card.w - 28, card.h * 0.52f};
    // The scene loops every four seconds for as long as the ad stays up.
    MiniStage(c, scene, std::fmod(t, 4.0f) / 4.0f);
    Label(c, "Pomki", {card.x, card.y + card.h * 0.27f, card.w, card.h * 0.13f}, 40, kInk,
          HAlign::Center, 3);
    Label(c, "せんをひいて ポムキをまもろう", {card.x, card.y + card.h * 0.18f, card.w, 30}, 17,
          Hex(0x8A7560));
    const Rect play = Rect::Centered({card.x + card.w / 2, card.y + card.h * 0.09f}, {200, 48});
    // One pulse a second, by 4% either way. The button's label keeps its size.
    const float pulse = 1 + 0.04f * std::sin(t * kPi * 2);
    c.draw.Fill(Capsule{play.Center(), {play.w * pulse, play.h * pulse}}, Hex(0x7FC8A9),
                c.toPixels);
    Label(c, "いますぐあそぶ", play, 20, Hex(0xFFFFFF));
    AdBadge(c, {22, s.h - 22}, 18);
    if (closeShown) {
        CloseButton(c, closeButton, true);
    } else {
        // Falls from 1 to 0 over the delay. At frame 30 it is 0.75, or 1.5 seconds, which rounds
        // up to 2. The caller shows the real button from frame 120, so the ring does not go below
        // zero.
        const float left = 1 - static_cast<float>(frames) / kInterstitialCloseDelayFrames;
        CountdownRing(c, closeButton, left,
                      static_cast<int>(std::ceil(left * kInterstitialCloseDelayFrames / kFps)));
    }
}

void RewardedVideo(Canvas& c, const Rect& s, long frames, bool rewarded, const Rect& closeButton) {
    // Stays at 1 once the video is over, so the last picture stands until the ad is closed.
    const float played = std::min(1.0f, static_cast<float>(frames) / kRewardedVideoFrames);
    c.draw.Fill(Box{s.Center(), {s.w, s.h}}, Hex(0x1E1E28), c.toPixels);
    // The "video": the miniature stage, full width, playing once over the five seconds.
    const Rect video = Rect::Centered({s.w / 2, s.h / 2 + 10}, {s.w, s.w * 1.1f});
    MiniStage(c, video, played);
    AdBadge(c, {22, s.h - 22}, 18);
    // The time bar under the video.
    const Rect bar{20, video.y - 18, s.w - 40, 6};
    c.draw.Fill(Capsule{bar.Center(), {bar.w, bar.h}}, Hex(0xFFFFFF, 70), c.toPixels);
    // The centre moves with the length so that the left end stays put: a 360-wide bar at half time
    // fills from 20 to 200. An empty bar is skipped.
    if (played > 0)
        c.draw.Fill(
            Capsule{{bar.x + bar.w * played / 2, bar.y + bar.h / 2}, {bar.w * played, bar.h}},
            Hex(0xF5B700), c.toPixels);
    const Rect caption{0, video.y - 80, s.w, 50};
    if (rewarded) {
        Label(c, "ヒントゲット！", caption, 30, Hex(0xFFFFFF), HAlign::Center, 3, kPink);
        Label(c, "×で とじてね", {0, caption.y - 40, s.w, 30}, 16, Hex(0xDDDDDD));
    } else {
        // Rounds up to whole seconds: 5 at frame 1, 4 at frame 60, 1 at frame 241. The floor of 1
        // below keeps the text from reaching 0 before the reward is marked as given.
        const long left = (kRewardedVideoFrames - frames + kFps - 1) / kFps;
        Label(c, "ごほうびまで あと " + std::to_string(std::max(1L, left)) + " びょう", caption, 20,
              Hex(0xFFFFFF));
        Label(c, "とちゅうで とじると もらえないよ", {0, caption.y - 40, s.w, 30}, 14,
              Hex(0xAAAAAA));
    }
    // Usable from the first frame, to match AdService::closeButtonShown for this format.
    CloseButton(c, closeButton, true);
}

}  // namespace pomki::house_ad_art
