/*
 * Turns the world's cameras, renderers and screen layers into one picture per frame, then shows it
 * or writes it out as PNG. Components register themselves into lists whose order settles ties.
 * Render fits the target to the window, collects draw lists into a frame plan, compares that plan
 * with what the target already holds, and draws the whole target, a part of it or nothing.
 * EndOfFrame must come after Render: it reads due screenshots from the target, hands them to the
 * picture writer and then presents. BeginFrame of a later frame fills in the results of the
 * finished pictures.
 */
#include "platform/graphics/render_system.h"

#include "platform/core/registry.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/core/system_registry.h"
#include "platform/core/world.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/rgba.h"
#include "platform/graphics/sorting_layers.h"
#include "platform/graphics/texture2d.h"
#include "platform/graphics/window_target.h"
#include "platform/log/log.h"
#include "platform/render/font_lookup.h"
#include "platform/render/text.h"
#include "platform/runner/desktop_window.h"

namespace pomki {

namespace {

// Handed to renderers as a function pointer in RenderContext together with this system, so they
// can turn a layer name and order into a sort key.
DrawKey KeyOf(const RenderSystem& system, const std::string& layer, int order) {
    return {system.SortingLayerIndex(layer), order};
}

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    // Registering twice keeps the first place in the list. The order matters, because the stable
    // sorts below fall back on it for ties.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

POMKI_REGISTER_SYSTEM(RenderSystem, 200,
                      [](World& world, const PlatformOptions& options) -> std::unique_ptr<System> {
                          if (options.window) {
                              return RenderSystem::CreateForWindow(world, *options.window);
                          }
                          return RenderSystem::CreateHeadless(world);
                      });

RenderSystem::RenderSystem(World& world, std::unique_ptr<RenderTarget> target, bool presents)
    : world_(world),
      target_(std::move(target)),
      presents_(presents),
      keepUnchanged_(presents),
      sortingLayers_(SortingLayers::Of(world.content())) {
    SDL_RendererInfo info;
    // Decides whether Render may use the prefix cache. If the renderer cannot be queried it counts
    // as not software, and frames are flushed without the cache.
    software_ = SDL_GetRendererInfo(target_->renderer(), &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Without a font text_ stays null, and that null pointer is what renderers and screen layers
    // are given.
    if (auto font = FindJapaneseFont()) text_ = TextRenderer::Create(target_->renderer(), *font);
    // Drawing components already awake in the world (the system came after them) register
    // here, in the world's order.
    world.ForEachObject(
        [this](GameObject& o) {
            for (const auto& c : o.components()) {
                // Skipped components are not lost: they register themselves when they are enabled.
                if (!c->isActiveAndEnabled()) continue;
                if (auto* r = dynamic_cast<Renderer*>(c.get())) Register(r);
                if (auto* cam = dynamic_cast<Camera*>(c.get())) Register(cam);
            }
        },
        false);
}

std::unique_ptr<RenderSystem> RenderSystem::CreateHeadless(World& world) {
    auto target = SoftwareTarget::Create(world.screenWidth(), world.screenHeight());
    if (!target) return nullptr;
    // Not presenting also starts keepUnchanged_ as false, so headless frames are drawn even when
    // nothing changed.
    auto system = std::make_unique<RenderSystem>(world, std::move(target), false);
    system->headless_ = true;
    return system;
}

std::unique_ptr<RenderSystem> RenderSystem::CreateForWindow(World& world, DesktopWindow& window) {
    auto target =
        WindowTarget::Create(window.sdlWindow(), world.screenWidth(), world.screenHeight());
    if (!target) return nullptr;
    // The pointer is taken before the move below empties target. The system owns the canvas
    // through target_, and window_ only gives access to its window calls.
    WindowTarget* canvas = target.get();
    auto system = std::make_unique<RenderSystem>(world, std::move(target), true);
    system->window_ = canvas;
    return system;
}

RenderSystem* RenderSystem::Of(World* world) {
    return world ? world->GetSystem<RenderSystem>() : nullptr;
}

RenderSystem::~RenderSystem() {
    // Components still registered must not find a system that is gone.
    if (World::current() == &world_) world_.RemoveSystem(this);
}

void RenderSystem::Register(Renderer* renderer) {
    AddOnce(renderers_, renderer);
}
void RenderSystem::Unregister(Renderer* renderer) {
    // Erasing keeps the order of the remaining renderers, so their ties resolve as before. An
    // unregistered pointer is ignored.
    std::erase(renderers_, renderer);
}
void RenderSystem::Register(ScreenLayer* layer) {
    AddOnce(screenLayers_, layer);
}
void RenderSystem::Unregister(ScreenLayer* layer) {
    std::erase(screenLayers_, layer);
}
void RenderSystem::Register(Camera* camera) {
    AddOnce(cameras_, camera);
}
void RenderSystem::Unregister(Camera* camera) {
    std::erase(cameras_, camera);
}

RenderTarget* RenderSystem::target() const {
    return target_.get();
}
TextRenderer* RenderSystem::text() const {
    return text_.get();
}

int RenderSystem::SortingLayerIndex(const std::string& name) const {
    return sortingLayers_->IndexOf(name);
}

const Texture* RenderSystem::Upload(const Texture2D& texture) const {
    // Looks the texture up by the present renderer, so a caller that asks each frame gets one that
    // fits even after FitTarget has replaced the target.
    return uploads_.Get(target_->renderer(), texture);
}

bool RenderSystem::FitTarget() {
    // Headless, the picture is the window the script gave (the screen's own size until it
    // gives one): a new size makes a new target (and with it new textures and text).
    const WindowState& window = world_.window();
    const int width = window.width > 0 ? window.width : world_.screenWidth();
    const int height = window.height > 0 ? window.height : world_.screenHeight();
    bool fresh = false;
    // The size is compared as well as asking Fit, so a resize counts as fresh even when the canvas
    // itself was kept.
    if (window_) {
        // A new size shows the screen anew: a GPU canvas is made at it, a software one is
        // scaled to it.
        fresh = window_->Fit() || width != fittedWidth_ || height != fittedHeight_;
        fittedWidth_ = width;
        fittedHeight_ = height;
    }
    if (headless_ && (target_->width() != width || target_->height() != height)) {
        // If the new target cannot be made, the old one stays with its textures and text. The
        // sizes still differ then, so the next frame tries again.
        if (auto target = SoftwareTarget::Create(width, height)) {
            // Uploads, text and the cached background belong to the old target's renderer, so they
            // are released before target_ is replaced and that renderer goes away.
            uploads_.Clear();
            text_.reset();
            background_.Reset();
            target_ = std::move(target);
            if (auto font = FindJapaneseFont()) {
                text_ = TextRenderer::Create(target_->renderer(), *font);
            }
            fresh = true;
        }
    }
    viewport_ = Viewport::Fit(target_->width(), target_->height(), world_.screenWidth(),
                              world_.screenHeight());
    return fresh;
}

void RenderSystem::FillInside(const SDL_Rect& area, Rgba8 color) {
    SDL_Renderer* r = target_->renderer();
    // Without blending the fill replaces the pixels outright, whatever was there before.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, color.r, color.g, color.b, 255);
    SDL_RenderFillRect(r, &area);
}

void RenderSystem::Clear(Rgba8 color, bool bars) {
    // With bars only the viewport is filled, so a camera's colour never reaches the black around
    // it.
    if (!bars) {
        target_->Clear(color);
        return;
    }
    SDL_Renderer* r = target_->renderer();
    const SDL_Rect rect = viewport_.rect();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, color.r, color.g, color.b, 255);
    SDL_RenderFillRect(r, &rect);
}

void RenderSystem::Render() {
    // Reset before the early return, so EndOfFrame does not present again on the strength of an
    // earlier frame.
    drewFrame_ = false;
    if (!drawing_) return;
    // A fresh target no longer holds the last frame, so comparing with it would leave stale or
    // missing pixels.
    if (FitTarget()) plan_.ForgetShown();
    const bool bars = !viewport_.Covers(target_->width(), target_->height());

    sortedCameras_.clear();
    for (const Camera* c : cameras_) {
        if (c->isActiveAndEnabled()) sortedCameras_.push_back(c);
    }
    // Lower depth draws first and so lies underneath; cameras of equal depth keep their
    // registration order.
    std::stable_sort(sortedCameras_.begin(), sortedCameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    // The whole frame is collected first: one that draws what the target already holds is
    // left undone. Bars, and whatever no camera clears, are black.
    plan_.Begin(target_->width(), target_->height(),
                bars || sortedCameras_.empty() || !sortedCameras_.front()->ClearsColor());
    for (size_t i = 0; i < sortedCameras_.size(); ++i) {
        const Camera* camera = sortedCameras_[i];
        // The first camera on a freshly cleared screen: its unchanging front (the stage's
        // background) is drawn once and copied after.
        FramePlan::Pass& pass =
            plan_.AddPass(camera->ClearsColor(), ToRgba8(camera->backgroundColor),
                          software_ && i == 0 && camera->ClearsColor() && !bars);
        // This only records into the pass. Pixels are touched further down, once the plan is
        // complete and compared.
        DrawCamera(*camera, pass.draw);
        // Its canvases draw over its world in the same flush, so the cache covers both; the
        // last camera's flush takes the overlays too.
        pass.draw.Fence();
        DrawScreenLayers(camera, pass.draw);
        if (i + 1 == sortedCameras_.size()) {
            pass.draw.Fence();
            DrawScreenLayers(nullptr, pass.draw);
        }
    }
    // With no camera the overlays still need a pass. It clears nothing itself, as the plan was
    // already told to start from black.
    if (sortedCameras_.empty()) DrawScreenLayers(nullptr, plan_.AddPass(false, {}, false).draw);

    const int width = target_->width(), height = target_->height();
    const std::optional<SDL_Rect> changed =
        keepUnchanged_ ? plan_.ChangedArea() : std::optional<SDL_Rect>{};
    // No value means the frame must be drawn whole, an area of zero width means nothing changed,
    // and anything else is the part to redraw.
    if (!changed || changed->w > 0) {
        // Headless frames are all drawn: nothing to remember them by.
        if (keepUnchanged_) plan_.MarkShown();
        // A change over most of the screen is drawn whole, with the background's cache.
        const bool whole =
            !changed || int64_t{changed->w} * changed->h * 2 > int64_t{width} * height;
        // More than half the target counts as most of it. On 1280x720 (921600 pixels) a change of
        // 800x600 gives 960000 and is drawn whole, while 640x480 gives 614400 and is drawn in
        // part. The 64-bit product keeps large targets from overflowing.
        if (whole) {
            if (plan_.clearsBlack()) target_->Clear({0, 0, 0, 255});
            for (size_t i = 0; i < plan_.size(); ++i) {
                FramePlan::Pass& pass = plan_[i];
                if (pass.clears) Clear(pass.color, bars);
                Flush(pass.draw, pass.cached, pass.color);
            }
            drawnArea_ = {0, 0, width, height};
        } else {
            // Only the pixels the change reaches; the rest of the target holds the last frame.
            const SDL_Rect area = *changed;
            if (plan_.clearsBlack()) FillInside(area, {0, 0, 0, 255});
            for (size_t i = 0; i < plan_.size(); ++i) {
                FramePlan::Pass& pass = plan_[i];
                if (pass.clears) {
                    SDL_Rect screen = viewport_.rect(), both;
                    // The clear is cut to both the changed area and the viewport, so the bars stay
                    // black and pixels outside the change keep the last frame.
                    if (SDL_IntersectRect(&screen, &area, &both)) FillInside(both, pass.color);
                }
                pass.draw.FlushInside(*target_, area);
            }
            drawnArea_ = area;
        }
        drewFrame_ = true;
        ++framesDrawn_;
    }

    // Runs for unchanged frames too, since their draw lists were still built with this text and
    // these uploads.
    if (text_) text_->EndFrame();
    uploads_.EndFrame();
}

void RenderSystem::DrawCamera(const Camera& camera, DrawList& draw) {
    visible_.clear();
    for (Renderer* r : renderers_) {
        if (!r->isActiveAndEnabled() || !camera.DrawsLayer(r->gameObject()->layer())) continue;
        // World z is read once here and sorted as a pair, so the comparison need not go back to
        // the transform.
        visible_.emplace_back(r->transform().position().z, r);
    }
    // Greater z comes first: renderers registered as A (z 5), B (z 0), C (z 5) are submitted as A,
    // C, B.
    std::stable_sort(visible_.begin(), visible_.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });

    const Affine worldToPixels =
        camera.WorldToPixels(viewport_.width, viewport_.height, viewport_.x, viewport_.y);
    RenderContext ctx{
        draw,   camera, worldToPixels, text_.get(), target_->width(), target_->height(),
        &KeyOf, this};
    // Keeps the world from spilling onto the bars.
    if (!viewport_.Covers(target_->width(), target_->height())) draw.SetClip(viewport_.rect());
    for (const auto& [z, r] : visible_) r->Draw(ctx);
    // The same list goes on to take the screen layers, which must not inherit this clip.
    draw.SetClip(std::nullopt);
}

void RenderSystem::Flush(DrawList& draw, bool cached, Rgba8 background) {
    if (!cached) {
        draw.Flush(*target_);
        return;
    }
    const Rgba8 c = background;
    // Packs what the cached front depends on besides its draw commands: colour in bits 8 to 31,
    // width from bit 32, height from bit 48. Colour 0x102030 at 640x480 gives 0x01E0028010203000,
    // so a new colour or size does not match an old cache.
    const uint64_t base = (uint64_t{c.r} << 24 | uint64_t{c.g} << 16 | uint64_t{c.b} << 8) ^
                          (uint64_t(target_->width()) << 32) ^ (uint64_t(target_->height()) << 48);
    draw.Flush(*target_, &background_, base);
}

void RenderSystem::DrawScreenLayers(const Camera* camera, DrawList& draw) {
    sortedLayers_.clear();
    for (ScreenLayer* l : screenLayers_) {
        // A null camera selects the layers that name none, which is how Render asks for the
        // overlays.
        if (l->screenCamera() == camera) sortedLayers_.push_back(l);
    }
    if (sortedLayers_.empty()) return;
    std::stable_sort(sortedLayers_.begin(), sortedLayers_.end(),
                     [](const ScreenLayer* a, const ScreenLayer* b) {
                         return a->screenOrder() < b->screenOrder();
                     });
    const Affine screenToPixels = viewport_.ScreenToPixels();
    for (ScreenLayer* l : sortedLayers_) {
        // With bars the clip is set anew for each layer, so one left behind by the layer before
        // does not carry over.
        if (!viewport_.Covers(target_->width(), target_->height())) draw.SetClip(viewport_.rect());
        l->DrawScreen(draw, screenToPixels, text_.get());
    }
}

Image RenderSystem::ReadFrame() const {
    if (!drawing_) return {};
    // Before the first fit the viewport has no size, and without bars it is the whole target; both
    // read everything.
    if (viewport_.width <= 0 || viewport_.Covers(target_->width(), target_->height())) {
        return target_->ReadPixels();
    }
    Image image(viewport_.width, viewport_.height);
    const SDL_Rect rect = viewport_.rect();
    if (SDL_RenderReadPixels(target_->renderer(), &rect, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4) != 0) {
        Log::Error(std::string("Pixels could not be read back: ") + SDL_GetError());
    }
    return image;
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) const {
    return ReadFrame().SavePng(file);
}

std::shared_ptr<const ScreenshotResult> RenderSystem::RequestScreenshot(std::filesystem::path file,
                                                                        int64_t frame) {
    auto result = std::make_shared<ScreenshotResult>();
    if (!drawing_) {
        Log::Warning("no screenshot while nothing is drawn (--no-render): " + file.string());
        result->done = true;  // failed: nothing saved
        return result;
    }
    // The caller and the queue share one result, which EndOfFrame and DeliverPictures fill in
    // later. A frame of 0 or one already past is due at the next EndOfFrame.
    shots_.push_back({std::move(file), frame, result});
    return result;
}

std::shared_ptr<const ScreenshotResult> RenderSystem::WritePicture(Image image,
                                                                   std::filesystem::path file) {
    return QueuePicture(std::move(image), std::move(file), std::make_shared<ScreenshotResult>());
}

std::shared_ptr<ScreenshotResult> RenderSystem::QueuePicture(
    Image image, std::filesystem::path file, std::shared_ptr<ScreenshotResult> result) {
    const uint64_t id = pictures_.Write(std::move(image), std::move(file));
    PictureInFlight p;
    p.id = id;
    // A picture queued in frame 100 is due at the start of frame 130. Only headless runs go by
    // this number.
    p.deliverAt = world_.frameCount() + kHeadlessPictureFrames;
    p.result = result;
    picturesInFlight_.push_back(std::move(p));
    return result;
}

// Works in three steps: wait for pictures that may not be late, match finished writes to their
// entries by id, then fill in and drop the entries that are due.
void RenderSystem::DeliverPictures(bool all) {
    if (picturesInFlight_.empty()) return;
    const int64_t now = world_.frameCount();
    // Headless, a result is filled in at its own frame whatever the worker's speed.
    for (const PictureInFlight& p : picturesInFlight_) {
        if (!p.written && (all || (headless_ && p.deliverAt <= now))) pictures_.WaitFor(p.id);
    }
    for (PictureWriter::Written& w : pictures_.TakeWritten()) {
        for (PictureInFlight& p : picturesInFlight_) {
            if (p.id != w.id) continue;
            p.written = true;
            p.saved = w.saved;
            p.error = std::move(w.error);
        }
    }
    std::erase_if(picturesInFlight_, [&](PictureInFlight& p) {
        // Headless, a picture written early is held back until its frame, so the worker's speed
        // does not show in the run. With a window it is delivered as soon as it is written.
        if (!p.written || (!all && headless_ && p.deliverAt > now)) return false;
        if (!p.saved) Log::Error("PNG could not be written: " + p.error);
        p.result->saved = p.saved;
        p.result->done = true;
        return true;
    });
}

void RenderSystem::FinishPictures() {
    DeliverPictures(true);
}

void RenderSystem::BeginFrame() {
    DeliverPictures(false);
}

// Waits for the files only; the results are still filled in at their own frames by BeginFrame.
void RenderSystem::SceneUnloading() {
    // The next scene may read what this one wrote (stage select, a clear's picture).
    if (headless_) pictures_.WaitForAll();
}

void RenderSystem::EndOfFrame() {
    const int64_t now = world_.frameCount();
    // Screenshots are read before presenting, because SDL does not promise the back buffer's
    // contents afterwards.
    std::erase_if(shots_, [&](const PendingShot& s) {
        if (s.frame > now) return false;
        s.result->image = ReadFrame();
        // Drawing may have been switched off after the request, which leaves no pixels. The result
        // is then done but not saved, so nobody waits for it forever.
        if (s.result->image.empty()) {
            Log::Error("PNG not written, nothing was read back: " + s.file.string());
            s.result->done = true;
            return true;
        }
        // The image is passed as a copy, so the result keeps its pixels while the worker encodes
        // its own.
        QueuePicture(s.result->image, s.file, s.result);
        return true;
    });
    if (presents_ && drewFrame_) {
        if (window_) {
            // The window is told which pixels changed, so a small change need not be shown as a
            // whole frame.
            window_->Present(&drawnArea_);
        } else {
            target_->Present();
        }
        ++framesPresented_;
    }
}

void RenderSystem::Repaint() {
    plan_.ForgetShown();
}

}  // namespace pomki
