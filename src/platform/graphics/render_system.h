#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/system.h"
#include "platform/graphics/frame_plan.h"
#include "platform/graphics/texture_uploads.h"
#include "platform/graphics/viewport.h"
#include "platform/render/draw_list.h"
#include "platform/render/picture_writer.h"
#include "platform/render/prefix_cache.h"
#include "platform/render/render_target.h"

struct SDL_Window;

namespace pomki {

class Camera;
class DesktopWindow;
class Renderer;
class ScreenLayer;
class SortingLayers;
class TextRenderer;
class Texture2D;
class WindowTarget;
class World;

// How a requested screenshot went: the pixels, filled in at the end of the frame it was taken
// in, then `done` and `saved` once the file is written (or failed) on the render system's
// picture writer, at the start of a later frame.
struct ScreenshotResult {
    bool done = false;
    bool saved = false;
    Image image;
};

// Draws the world every frame: for each enabled camera in ascending depth,
// clear (by its clear flags), draw the registered renderers through its
// matrix in sorting order, then the screen layers that name it; last the
// screen layers that name no camera. Headless it draws into a software
// target of the screen's size, so screenshots show what a window would.
//
// Within one sorting layer and order, renderers farther from the camera (greater z) draw first,
// then those registered earlier. A target larger than the screen or of another shape shows it
// fitted with its aspect kept (viewport()) and bars around it.
//
// A frame is collected whole before anything is drawn (FramePlan). With a window, a frame that
// would draw exactly what the target already holds is neither drawn nor presented: a stage at
// rest costs its logic and the building of its draw lists, not the pixels. Screenshots and the
// recorder read the target, which holds the frame either way.
class RenderSystem : public System {
  public:
    // Draws into `target`; when `presents`, shows each frame drawn on it after its screenshots,
    // and keeps unchanged frames undone.
    RenderSystem(World& world, std::unique_ptr<RenderTarget> target, bool presents = false);
    // A software target of the world's screen size; null (logged) when SDL cannot make one.
    static std::unique_ptr<RenderSystem> CreateHeadless(World& world);
    // The window's canvas (window_target.h); null (logged) when SDL cannot make one.
    static std::unique_ptr<RenderSystem> CreateForWindow(World& world, DesktopWindow& window);
    // The render system of `world`, if it has one.
    static RenderSystem* Of(World* world);

    // Registration by the drawing components themselves (on enable / disable).
    void Register(Renderer* renderer);
    void Unregister(Renderer* renderer);
    void Register(ScreenLayer* layer);
    void Unregister(ScreenLayer* layer);
    void Register(Camera* camera);
    void Unregister(Camera* camera);

    // Off (headless runs that look at no pixels): nothing is drawn and screenshots are refused
    // with a log line; the simulation is the same either way.
    void SetDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    // On (a window's default): a frame that would draw exactly what the target holds is left
    // undone and not presented. Off (headless): every frame is drawn.
    void SetKeepUnchangedFrames(bool on) {
        keepUnchanged_ = on;
        plan_.ForgetShown();
    }
    // Draws the next frame whole and presents it, changed or not: the window was uncovered,
    // shown again or lost what it showed.
    void Repaint();
    // Whether this frame was drawn (false for a frame left as the last one, or no drawing),
    // and the target pixels it drew: the whole target, or the part a small change reached.
    bool drewFrame() const { return drewFrame_; }
    SDL_Rect drawnArea() const { return drawnArea_; }
    // Frames drawn and presented since the system began.
    int64_t framesDrawn() const { return framesDrawn_; }
    int64_t framesPresented() const { return framesPresented_; }

    // Headless, a new screen size replaces the target (and the textures made for it): make
    // textures through Upload, which follows.
    RenderTarget* target() const;
    TextRenderer* text() const;
    // Saves the frame now drawn as a PNG (the end-of-frame screenshot).
    bool SaveScreenshot(const std::filesystem::path& file) const;
    // Saves a screenshot at the end of frame number `frame` (counted from 1), or of this frame
    // when `frame` is 0 or already running. The pixels are read at the end of that frame and
    // written as a PNG on a worker; the result is done once the file is written (or failed; at
    // once while nothing is drawn): with a window at the start of the first frame after the
    // worker finished, headless at the start of the kHeadlessPictureFrames-th frame after the
    // one it was taken in (waiting for the worker if it must), so a run goes by game time.
    std::shared_ptr<const ScreenshotResult> RequestScreenshot(std::filesystem::path file,
                                                              int64_t frame = 0);
    // Writes `image` as a PNG at `file` on the same worker, the result (without pixels) done as
    // a screenshot's is.
    std::shared_ptr<const ScreenshotResult> WritePicture(Image image, std::filesystem::path file);
    // Waits for every picture handed to the worker and fills in their results now.
    void FinishPictures();
    // Half a second of game time: headless frames come several to a real 16 ms, and a frame
    // that has to wait for the worker would count its encoding after all.
    static constexpr int64_t kHeadlessPictureFrames = 30;
    // The game's screen as last drawn, without the bars around it; empty while not drawing.
    Image ReadFrame() const;
    const Viewport& viewport() const { return viewport_; }
    // Drawing into a software target with no window: the run goes by game time.
    bool headless() const { return headless_; }

    // The project's sorting layers in drawing order (ProjectSettings/SortingLayers.yaml).
    int SortingLayerIndex(const std::string& name) const;
    const SortingLayers& sortingLayers() const { return *sortingLayers_; }

    // The texture made for this target from `texture` (uploaded again after its pixels change);
    // valid until the next frame. Null for a texture without pixels.
    const Texture* Upload(const Texture2D& texture) const;

    // Implemented in render_system.cpp.
    void BeginFrame() override;
    void Render() override;
    void EndOfFrame() override;
    void SceneUnloading() override;
    ~RenderSystem() override;

  private:
    struct PendingShot {
        std::filesystem::path file;
        int64_t frame;
        std::shared_ptr<ScreenshotResult> result;
    };

    // A picture on its way to disk.
    struct PictureInFlight {
        uint64_t id = 0;
        int64_t deliverAt = 0;  // headless: the frame whose start fills in the result
        std::shared_ptr<ScreenshotResult> result;
        bool written = false;
        bool saved = false;
        std::string error;
    };

    std::shared_ptr<ScreenshotResult> QueuePicture(Image image, std::filesystem::path file,
                                                   std::shared_ptr<ScreenshotResult> result);
    // Fills in the results that are due (all of them when `all`).
    void DeliverPictures(bool all);
    // Fits the target to the window; true when what it showed is gone (a new target, size).
    bool FitTarget();
    // Fills the screen's part of the target with a camera's background colour.
    void Clear(Rgba8 color, bool bars);
    // Fills `area` of the target with `color`, opaque.
    void FillInside(const SDL_Rect& area, Rgba8 color);
    // Adds the camera's world to `draw`.
    void DrawCamera(const Camera& camera, DrawList& draw);
    // Adds the screen layers that name `camera` to `draw` (over what it holds).
    void DrawScreenLayers(const Camera* camera, DrawList& draw);
    // Draws the list; `cached` when its camera cleared the whole target to `background`, so its
    // unchanging front may come from the prefix cache.
    void Flush(DrawList& draw, bool cached, Rgba8 background);

    World& world_;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<TextRenderer> text_;
    mutable TextureUploads uploads_;  // after target_ and text_: their textures go first
    WindowTarget* window_ = nullptr;  // target_, when it is a window's canvas
    bool presents_ = false;
    bool keepUnchanged_ = false;
    bool headless_ = false;
    bool drawing_ = true;
    bool drewFrame_ = false;
    SDL_Rect drawnArea_{0, 0, 0, 0};  // the target pixels this frame drew
    int64_t framesDrawn_ = 0;
    int64_t framesPresented_ = 0;
    int fittedWidth_ = 0;  // the window size the target was last fitted to
    int fittedHeight_ = 0;
    std::shared_ptr<const SortingLayers> sortingLayers_;
    Viewport viewport_;
    FramePlan plan_;
    PrefixCache background_;  // the first camera's unchanging front (software renderers)
    bool software_ = false;
    std::vector<Renderer*> renderers_;
    std::vector<ScreenLayer*> screenLayers_;
    std::vector<Camera*> cameras_;
    std::vector<PendingShot> shots_;
    std::vector<PictureInFlight> picturesInFlight_;
    PictureWriter pictures_;  // last: its destructor writes what is queued

    // Scratch kept between frames.
    std::vector<const Camera*> sortedCameras_;
    std::vector<std::pair<float, Renderer*>> visible_;
    std::vector<ScreenLayer*> sortedLayers_;
};

}  // namespace pomki
