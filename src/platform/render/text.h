#pragma once

#include <SDL2/SDL_render.h>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/affine.h"
#include "platform/render/color.h"
#include "platform/render/font_lookup.h"
#include "platform/render/rect.h"
#include "platform/render/texture.h"

typedef struct _TTF_Font TTF_Font;  // NOLINT: SDL_ttf's own declaration

namespace pomki {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 16;  // em size, local units
    Rgba8 color;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    float outline = 0;  // local units around each glyph; 0 for none
    Rgba8 outlineColor{0, 0, 0, 255};
    float lineSpacing = 1;  // times the font's own line distance
};

// One rasterised line of text placed in local space, with the corners its texture maps to.
struct TextQuad {
    SDL_Texture* texture = nullptr;
    Vec2 topLeft, topRight, bottomRight, bottomLeft;
    Rgba8 color;
};

// Text through SDL_ttf. Lines ("\n" separated) are rasterised once per (pixel size, outline,
// text) and kept as textures, so a frame of unchanged text rasterises nothing. Glyphs are
// rasterised at the size they reach on screen, so text stays sharp under any camera scale.
// Textures belong to the renderer given at creation.
class TextRenderer {
  public:
    // Null, with a logged error, when the font cannot be opened.
    static std::unique_ptr<TextRenderer> Create(SDL_Renderer* renderer, const FontFile& font);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Lays `text` out in `rect` (local, y-up) as it will appear through `toPixels`, upright along
    // the local x axis, and appends its quads, all outlines before all fills. Quads stay valid
    // until the next EndFrame().
    void Layout(std::string_view text, const TextStyle& style, const Rect& rect,
                const Affine& toPixels, std::vector<TextQuad>& out);

    // Width and height of the laid-out block in local units.
    Vec2 Measure(std::string_view text, const TextStyle& style, const Affine& toPixels);

    // Call once a frame after drawing: drops lines not drawn for `keepFrames` frames.
    void EndFrame(int keepFrames = 120);

    // Rasterises the lines of `text` on a worker ahead of their first draw, at the size `style`
    // reaches through the scale most texts were drawn at last frame (a screen that just opened
    // is drawn at the scale of the one before). A line drawn before the worker reached it is
    // rasterised on the drawing thread as before, also one the worker is still on (the drawing
    // thread never waits for it): the pixels are the same either way, so nothing drawn depends on
    // the worker's timing. Lines already held are skipped.
    void Warm(std::string_view text, const TextStyle& style);
    // Lines the worker has rendered that no draw has taken yet.
    size_t warmedWaiting() const;

    struct Stats {
        int64_t rasterised = 0;  // lines rendered by SDL_ttf on the drawing thread so far
        size_t cached = 0;       // lines held as textures now
        int64_t warmed = 0;      // lines the worker rendered that were then drawn
    };
    Stats stats() const { return {rasterised_, runs_.size(), warmed_}; }

  private:
    struct Run {
        Texture texture;
        int width = 0;
        int height = 0;
        int64_t lastUsed = 0;
    };
    struct Metrics {
        int pixelSize = 0;
        int outline = 0;
        float scale = 0;  // pixels per local unit
    };

    // A line for the worker: queued, being rendered, or rendered into `surface`.
    struct WarmJob {
        std::string key;
        std::string line;
        int pixelSize = 0;
        int outline = 0;
        enum class State { Queued, Rendering, Done } state = State::Queued;
        bool abandoned = false;  // drawn before the worker finished: its copy is dropped
        SDL_Surface* surface = nullptr;
        int64_t queuedFrame = 0;
    };

    TextRenderer(SDL_Renderer* renderer, FontFile font);
    // A font of this size and outline from `fonts`, opened from the font's bytes on first use.
    TTF_Font* OpenFont(std::map<std::pair<int, int>, TTF_Font*>& fonts, int pixelSize, int outline);
    TTF_Font* Font(int pixelSize, int outline);
    // The surface the worker made for `key`, or null for the caller to render (not reached yet,
    // or still being rendered).
    SDL_Surface* TakeWarmed(const std::string& key);
    void WarmRun();
    void StopWarming();
    const Run* Line(std::string_view line, int pixelSize, int outline);
    Metrics MetricsFor(const TextStyle& style, const Affine& toPixels) const;

    SDL_Renderer* renderer_;
    FontFile file_;
    // The font file read once: FreeType then reads glyphs from memory instead of seeking and
    // reading the file for each one (stage select's first frame made thousands of such calls).
    std::vector<unsigned char> fontBytes_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Run> runs_;
    int64_t frame_ = 0;
    int64_t rasterised_ = 0;
    int64_t warmed_ = 0;
    std::map<float, int> scalesThisFrame_;  // pixels per local unit of the texts laid out
    float warmScale_ = 0;                   // the most common of them last frame

    // FreeType's faces are opened and closed one at a time across threads.
    static std::mutex& FaceMutex();
    mutable std::mutex warmMutex_;
    std::condition_variable warmWake_;  // the worker: a job or the stop
    std::vector<WarmJob> warmJobs_;     // the worker takes them from the back
    bool warmStopping_ = false;
    std::map<std::pair<int, int>, TTF_Font*> workerFonts_;  // the worker's own
    std::thread warmWorker_;
};

}  // namespace pomki
