#pragma once

#include <memory>
#include <optional>

#include "platform/graphics/screen_scaler.h"
#include "platform/graphics/viewport.h"
#include "platform/render/render_target.h"

struct SDL_Window;
struct SDL_Texture;
struct SDL_Surface;

namespace pomki {

// The game's picture in a desktop window. Drawing goes to a canvas that outlives the frame, and
// Present() shows the canvas in the window: so a frame that changes nothing is neither drawn nor
// shown again, a window uncovered or resized is shown again without drawing, and the pixels can
// be read back (screenshots, the recorder) whether or not the frame was shown.
//
// - Gpu: the canvas is a texture of the window's pixel size, so shapes and text are drawn at the
//   display's density; Present copies it to the window.
// - Software: where SDL offers only its software renderer, or an OpenGL that is itself a
//   software rasteriser (Mesa's llvmpipe under Xvfb, a machine without a GPU driver), every
//   drawn pixel costs the CPU. The canvas is then a surface of the game's screen (360 × 640),
//   drawn exactly as headless, and Present scales it into the window with black bars around it,
//   so a 1080 × 1920 window costs a frame little more than the screen's own size does.
//
// The window must live longer than its target. Main thread only, as all drawing.
class WindowTarget final : public RenderTarget {
  public:
    enum class Kind { Gpu, Software };

    // A canvas for `window` showing a screen of screenWidth × screenHeight points. Without
    // `kind`, Gpu where SDL has a hardware renderer, else Software. Null (logged) on failure.
    static std::unique_ptr<WindowTarget> Create(SDL_Window* window, int screenWidth,
                                                int screenHeight,
                                                std::optional<Kind> kind = std::nullopt);
    ~WindowTarget() override;

    Kind kind() const { return kind_; }
    // The canvas: the window's pixel size (Gpu) or the screen's (Software).
    int width() const override { return width_; }
    int height() const override { return height_; }

    // Follows the window's pixel size: a Gpu canvas is made anew at the new size. True when the
    // canvas is new, so what it held is gone and the next frame must be drawn whole.
    bool Fit();
    // Shows the canvas in the window (again, if nothing was drawn since).
    void Present() override;
    // Shows the canvas where its pixels of `changed` (null: all) reach in the window; the rest
    // of the window keeps what it showed. A new window surface (a resize) is shown whole.
    void Present(const SDL_Rect* changed);
    // How many times Present showed the canvas.
    int64_t presents() const { return presents_; }
    // Where the screen lands in the window's pixels when Present scales the canvas (Software);
    // the canvas's own viewport for Gpu.
    Viewport shownViewport() const { return shown_; }

    // A renderer name (SDL's, or OpenGL's GL_RENDERER) that is a CPU rasteriser in disguise.
    static bool IsSoftwareRasteriser(const char* name);

  private:
    WindowTarget() = default;
    bool MakeGpu(bool evenOnTheCpu);
    bool MakeSoftware();
    bool MakeCanvasTexture(int width, int height);
    void PresentGpu();
    void PresentSoftware(const SDL_Rect* changed);

    SDL_Window* window_ = nullptr;
    Kind kind_ = Kind::Software;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<SoftwareTarget> canvas_;  // Software: the screen, drawn as headless
    SDL_Texture* texture_ = nullptr;          // Gpu: the canvas the renderer draws into
    ScreenScaler scaler_;                     // Software: the canvas into the window
    SDL_Surface* surface_ = nullptr;          // Software: the window's surface last shown on
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    Viewport shown_;
    int64_t presents_ = 0;
};

}  // namespace pomki
