/*
 * Turns text into textured quads, rasterising each line once per pixel size and outline and
 * reusing the texture until it goes undrawn for a while. Layout and Measure turn local sizes into
 * pixels, then fetch lines from a cache that fills itself on a miss. Warm can queue lines for one
 * worker thread, which leaves finished surfaces for the drawing thread to turn into textures. The
 * job list is shared under a mutex, while the cache and the frame counter belong to the drawing
 * thread. EndFrame closes each frame: it ages out cached lines and picks the scale the next Warm
 * calls use.
 */
#include "platform/render/text.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/log/log.h"

namespace pomki {

namespace {

// Caps the rasterised size, so a large camera scale cannot ask for ever larger glyphs: size 300 at
// scale 2 gives 512 pixels, not 600.
constexpr int kMaxPixelSize = 512;

// Splits at "\n", dropping a "\r" before it.
std::vector<std::string_view> Lines(std::string_view text) {
    // The views point into `text`, so they last only as long as its characters do. The result has
    // at least one entry, even for empty text, which lets callers compute size() - 1 without
    // wrapping. "a\r\nb\n" gives "a", "b" and an empty last line.
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

// The object is built only after TTF_Init succeeds, because its destructor calls TTF_Quit. Each
// failure after that returns through the destructor, which keeps the two calls balanced.
std::unique_ptr<TextRenderer> TextRenderer::Create(SDL_Renderer* renderer, const FontFile& font) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
        return nullptr;
    }
    std::unique_ptr<TextRenderer> text(new TextRenderer(renderer, font));
    std::ifstream in(font.path, std::ios::binary);
    text->fontBytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (text->fontBytes_.empty()) {
        Log::Error("Font could not be read: " + font.path.string());
        return nullptr;
    }
    // Opening one size now shows whether SDL_ttf accepts the bytes, so a bad font fails here and
    // not at the first draw. The opened font stays in fonts_ for later use.
    if (!text->Font(16, 0)) return nullptr;
    return text;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, FontFile font)
    : renderer_(renderer), file_(std::move(font)) {}

// The order matters. The worker goes first, since it reads fontBytes_ and has fonts of its own.
// The cached textures go next and need their renderer still alive, and every font must be closed
// before TTF_Quit.
TextRenderer::~TextRenderer() {
    StopWarming();
    runs_.clear();
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    TTF_Quit();
}

std::mutex& TextRenderer::FaceMutex() {
    static std::mutex mutex;  // FreeType's one library is shared by every text renderer
    return mutex;
}

void TextRenderer::StopWarming() {
    {
        // Setting the flag under the mutex keeps the worker from testing it, missing the
        // notification and then sleeping for good.
        std::lock_guard lock(warmMutex_);
        warmStopping_ = true;
    }
    warmWake_.notify_all();
    if (warmWorker_.joinable()) warmWorker_.join();
    // With the worker joined, nothing else touches the jobs or workerFonts_. Surfaces still here
    // were rendered but never taken by a draw, so they are freed now.
    for (WarmJob& job : warmJobs_) {
        if (job.surface) SDL_FreeSurface(job.surface);
    }
    warmJobs_.clear();
    std::lock_guard faces(FaceMutex());
    for (auto& [key, font] : workerFonts_) {
        if (font) TTF_CloseFont(font);
    }
    workerFonts_.clear();
}

TTF_Font* TextRenderer::Font(int pixelSize, int outline) {
    return OpenFont(fonts_, pixelSize, outline);
}

TTF_Font* TextRenderer::OpenFont(std::map<std::pair<int, int>, TTF_Font*>& fonts, int pixelSize,
                                 int outline) {
    // A failed open leaves a null entry, so the error is logged once per size and outline and not
    // on every draw. The maps need no lock of their own: fonts_ is used by the drawing thread, and
    // workerFonts_ by the worker until it is joined.
    auto [it, fresh] = fonts.try_emplace({pixelSize, outline}, nullptr);
    if (fresh) {
        std::lock_guard faces(FaceMutex());
        // The stream is freed with the font; the bytes outlive every font.
        SDL_RWops* bytes =
            SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size()));
        it->second = bytes ? TTF_OpenFontIndexRW(bytes, 1, pixelSize, file_.index) : nullptr;
        if (!it->second) {
            Log::Error("Font could not be opened: " + file_.path.string() + " (" + TTF_GetError() +
                       ")");
        } else if (outline > 0) {
            // The outline is a setting of the font object, which is why outlined and plain text of
            // one size use separate fonts.
            TTF_SetFontOutline(it->second, outline);
        }
    }
    return it->second;
}

namespace {

// The numbers come before the text, so a line that itself contains colons cannot be mistaken for
// another size: "1:2" at 16 pixels without outline becomes "16:0:1:2".
std::string TextRunKey(std::string_view line, int pixelSize, int outline) {
    std::string key = std::to_string(pixelSize) + ':' + std::to_string(outline) + ':';
    key.append(line);
    return key;
}

}  // namespace

// Looks in the cache first, then among the worker's finished surfaces, and renders here only when
// both miss. Null means there is nothing to draw: an empty line, no font, or a failed render.
const TextRenderer::Run* TextRenderer::Line(std::string_view line, int pixelSize, int outline) {
    if (line.empty()) return nullptr;
    std::string key = TextRunKey(line, pixelSize, outline);
    auto it = runs_.find(key);
    if (it == runs_.end()) {
        TTF_Font* font = Font(pixelSize, outline);
        if (!font) return nullptr;
        SDL_Surface* surface = TakeWarmed(key);
        if (surface) {
            ++warmed_;
        } else {
            // White glyphs, tinted when drawn: one texture serves every colour.
            const std::string text(line);
            surface = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
            ++rasterised_;
        }
        Run run;
        if (surface) {
            run.texture = Texture::FromSurface(renderer_, surface);
            run.width = surface->w;
            run.height = surface->h;
            SDL_FreeSurface(surface);
        }
        // A run is stored even when rendering failed, with no texture, so the same line is not
        // tried again each frame until EndFrame drops it.
        it = runs_.emplace(std::move(key), std::move(run)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

SDL_Surface* TextRenderer::TakeWarmed(const std::string& key) {
    std::lock_guard lock(warmMutex_);
    auto it = std::find_if(warmJobs_.begin(), warmJobs_.end(),
                           [&](const WarmJob& j) { return j.key == key; });
    if (it == warmJobs_.end()) return nullptr;
    if (it->state == WarmJob::State::Rendering) {
        // Never wait for the worker (a busy machine may not be running it): render here too,
        // and the worker drops its copy.
        it->abandoned = true;
        return nullptr;
    }
    // A queued job is removed as well, which keeps the worker from rendering a line the caller is
    // about to render. A finished surface passes to the caller, who must free it.
    SDL_Surface* surface = it->state == WarmJob::State::Done ? it->surface : nullptr;
    warmJobs_.erase(it);
    return surface;
}

void TextRenderer::Warm(std::string_view text, const TextStyle& style) {
    // The scale is zero until an EndFrame has followed a Layout that found its font, so earlier
    // calls queue nothing.
    if (warmScale_ <= 0 || text.empty()) return;
    const Metrics m = MetricsFor(style, Affine::Scale(warmScale_));
    // Outlined text needs two rasterisations per line, the plain fill and the larger ring, under
    // separate keys.
    std::vector<std::pair<int, int>> sizes = {{m.pixelSize, 0}};
    if (m.outline > 0) sizes.push_back({m.pixelSize, m.outline});
    bool queued = false;
    {
        std::lock_guard lock(warmMutex_);
        for (std::string_view line : Lines(text)) {
            if (line.empty()) continue;
            for (const auto& [pixelSize, outline] : sizes) {
                std::string key = TextRunKey(line, pixelSize, outline);
                // Skipping known keys keeps each key unique in the job list, and WarmRun relies on
                // that to find its job again.
                if (runs_.contains(key) ||
                    std::any_of(warmJobs_.begin(), warmJobs_.end(),
                                [&](const WarmJob& j) { return j.key == key; }))
                    continue;
                WarmJob job;
                job.key = std::move(key);
                job.line = std::string(line);
                job.pixelSize = pixelSize;
                job.outline = outline;
                job.queuedFrame = frame_;
                // The worker works from the back and the first draw from the front of the
                // screen, so they meet in the middle instead of waiting on each other.
                warmJobs_.insert(warmJobs_.begin(), std::move(job));
                queued = true;
            }
        }
        // The thread starts with the first queued job and then serves all later ones. It begins by
        // taking the mutex held here, so it cannot see a half-filled list.
        if (queued && !warmWorker_.joinable()) warmWorker_ = std::thread([this] { WarmRun(); });
    }
    if (queued) warmWake_.notify_all();
}

size_t TextRenderer::warmedWaiting() const {
    std::lock_guard lock(warmMutex_);
    return static_cast<size_t>(
        std::count_if(warmJobs_.begin(), warmJobs_.end(),
                      [](const WarmJob& j) { return j.state == WarmJob::State::Done; }));
}

// Holds the mutex except while rendering, so the drawing thread can queue and take lines
// meanwhile. A stop request takes effect between jobs, after the current one is finished.
void TextRenderer::WarmRun() {
    std::unique_lock lock(warmMutex_);
    for (;;) {
        auto job = warmJobs_.end();
        warmWake_.wait(lock, [&] {
            // Searches from the end of the list. Warm inserts at the front, so this finds the job
            // queued longest: A then B is stored as B, A, and A is taken first. With no queued
            // job, rend().base() equals begin(), while a match at index 0 gives index 1, so the
            // test below cannot confuse the two.
            job = std::find_if(warmJobs_.rbegin(), warmJobs_.rend(), [](const WarmJob& j) {
                      return j.state == WarmJob::State::Queued;
                  }).base();
            return warmStopping_ || job != warmJobs_.begin();
        });
        if (warmStopping_) return;
        --job;  // the base of a reverse iterator is one past its element
        job->state = WarmJob::State::Rendering;
        // Copied because Warm may insert into the vector once the mutex is released, which
        // invalidates `job`. The key is used to find the entry again.
        const std::string line = job->line;
        const std::string key = job->key;
        const int pixelSize = job->pixelSize, outline = job->outline;
        lock.unlock();
        SDL_Surface* surface = nullptr;
        if (TTF_Font* font = OpenFont(workerFonts_, pixelSize, outline))
            surface = TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255});
        // TakeWarmed only marks a job in this state, EndFrame erases only finished ones, and
        // StopWarming clears the list after joining.
        lock.lock();
        // Nothing removes a job being rendered, so it is still there.
        auto it = std::find_if(warmJobs_.begin(), warmJobs_.end(),
                               [&](const WarmJob& j) { return j.key == key; });
        if (it->abandoned) {
            if (surface) SDL_FreeSurface(surface);
            warmJobs_.erase(it);
            continue;
        }
        // The surface may be null if the font or the render failed. TakeWarmed then returns null
        // and the drawing thread tries for itself.
        it->surface = surface;
        it->state = WarmJob::State::Done;
    }
}

TextRenderer::Metrics TextRenderer::MetricsFor(const TextStyle& style,
                                               const Affine& toPixels) const {
    Metrics m;
    m.scale = toPixels.UniformScale();
    // Size 16 at scale 2.5 gives 40 pixels, and tiny text still gets one.
    m.pixelSize = std::clamp(static_cast<int>(std::lround(style.size * m.scale)), 1, kMaxPixelSize);
    if (style.outline > 0) {
        // A requested outline never rounds away: 0.2 units at scale 2 is 0.4 pixels and becomes 1.
        m.outline = std::max(1, static_cast<int>(std::lround(style.outline * m.scale)));
    }
    return m;
}

// Takes widths from the cached runs, so measuring also rasterises lines and keeps them for a later
// Layout. Empty text measures as one line high and no wider than its outline.
Vec2 TextRenderer::Measure(std::string_view text, const TextStyle& style, const Affine& toPixels) {
    const Metrics m = MetricsFor(style, toPixels);
    TTF_Font* font = m.scale > 0 ? Font(m.pixelSize, 0) : nullptr;
    if (!font) return {};
    const std::vector<std::string_view> lines = Lines(text);
    int widest = 0;
    for (std::string_view line : lines) {
        if (const Run* run = Line(line, m.pixelSize, 0)) widest = std::max(widest, run->width);
    }
    const float skip = static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing;
    const float height = skip * static_cast<float>(lines.size() - 1) + TTF_FontHeight(font);
    // The outline adds to both sides before going back to local units: 100 pixels wide with
    // outline 2 at scale 2 gives 104 / 2 = 52.
    return {(widest + 2.0f * m.outline) / m.scale, (height + 2.0f * m.outline) / m.scale};
}

void TextRenderer::Layout(std::string_view text, const TextStyle& style, const Rect& rect,
                          const Affine& toPixels, std::vector<TextQuad>& out) {
    const Metrics m = MetricsFor(style, toPixels);
    TTF_Font* font = m.scale > 0 ? Font(m.pixelSize, 0) : nullptr;
    if (!font || text.empty()) return;
    // EndFrame reads these counts to find the scale used by most texts.
    ++scalesThisFrame_[m.scale];

    // Lay out in pixels of a frame whose origin is the rect's top-left corner, x along local +x
    // and y along local -y, then map each corner back to local space.
    auto local = [&](float fx, float fy) {
        // Frame y grows downwards and local y upwards, so y is subtracted from the top edge: with
        // y 10, height 5 and scale 2, frame y 4 maps to 13.
        return Vec2{rect.x + fx / m.scale, rect.y + rect.h - fy / m.scale};
    };
    const float frameW = rect.w * m.scale, frameH = rect.h * m.scale;
    const std::vector<std::string_view> lines = Lines(text);
    // Rounding the line distance and the offsets below keeps lines on whole pixels of the frame,
    // so glyphs are not resampled between them.
    const float skip = std::round(static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing);
    const float blockH = skip * static_cast<float>(lines.size() - 1) + TTF_FontHeight(font);
    float top = 0;
    // A 41-pixel block in a 100-pixel frame starts at 29.5, rounded to 30. A block taller than the
    // frame gets a negative top and spills over both edges.
    if (style.valign == VAlign::Middle) top = std::round((frameH - blockH) / 2);
    if (style.valign == VAlign::Bottom) top = std::round(frameH - blockH);

    // Fills are held back until the end so that no line's outline covers a neighbouring line's
    // glyphs.
    std::vector<TextQuad> fills;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Run* fill = Line(lines[i], m.pixelSize, 0);
        // An empty line draws nothing but still takes its space, because y is computed from the
        // index.
        if (!fill) continue;
        float left = 0;
        if (style.align == HAlign::Center) left = std::round((frameW - fill->width) / 2);
        if (style.align == HAlign::Right) left = std::round(frameW - fill->width);
        const float y = top + skip * static_cast<float>(i);
        auto place = [&](const Run& run, float x0, float y0, Rgba8 color) {
            const float x1 = x0 + run.width, y1 = y0 + run.height;
            return TextQuad{run.texture.get(), local(x0, y0), local(x1, y0),
                            local(x1, y1),     local(x0, y1), color};
        };
        fills.push_back(place(*fill, left, y, style.color));
        if (m.outline > 0) {
            // The outlined glyphs are `outline` pixels larger on every side.
            if (const Run* ring = Line(lines[i], m.pixelSize, m.outline)) {
                const float o = static_cast<float>(m.outline);
                out.push_back(place(*ring, left - o, y - o, style.outlineColor));
            }
        }
    }
    out.insert(out.end(), fills.begin(), fills.end());
}

void TextRenderer::EndFrame(int keepFrames) {
    ++frame_;
    // Most labels sit at their canvas's own scale; a few in a scaled button do not.
    if (!scalesThisFrame_.empty()) {
        // On a tie the smaller scale wins, as the map is sorted and the first maximum is returned.
        // A frame without text keeps the previous scale.
        warmScale_ =
            std::max_element(scalesThisFrame_.begin(), scalesThisFrame_.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; })
                ->first;
        scalesThisFrame_.clear();
    }
    {
        // Warmed lines no screen drew (a label set to other text before its first frame).
        std::lock_guard lock(warmMutex_);
        std::erase_if(warmJobs_, [&](WarmJob& j) {
            // Only finished jobs expire, since the worker may still be using one in progress. With
            // 120 frames to keep, a job queued in frame 10 goes when the counter reaches 131.
            if (j.state != WarmJob::State::Done || frame_ - j.queuedFrame <= keepFrames)
                return false;
            SDL_FreeSurface(j.surface);
            return true;
        });
    }
    for (auto it = runs_.begin(); it != runs_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            // Erasing a run destroys its texture, which is why quads from Layout must not be used
            // after this call.
            it = runs_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pomki
