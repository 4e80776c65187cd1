/*
 * Drives the real desktop window with handmade SDL events and checks what reaches the world:
 * pointer, suspension, full screen, window size and redraws. Most tests open a window, pass events
 * straight to Handle and read the world's input or window state. Resizes go through SDL itself and
 * need PollEvents before their effect is seen. The window is a local of each test, so it goes
 * before the fixture's world, which matters to whatever the world holds that draws into it.
 */
#include <SDL.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/camera/camera.h"
#include "platform/graphics/render_system.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/runner/desktop_window.h"
#include "platform/runner/window_size_setting.h"
#include "support/run_pomki.h"
#include "support/world_fixture.h"

namespace pomki::test {
namespace {

// The desktop window on SDL's invisible driver, asked for by name as the windowed game allows,
// fed the events a display would send.
class DesktopWindowTest : public WorldTest {
  protected:
    // Must be set before Open starts SDL's video; the 1 overrides a driver already named in the
    // environment.
    DesktopWindowTest() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value; the
    // window comes back even if opening failed. The data folder is the fixture's, so a size saved
    // by one window is found by the next one opened in the same test.
    std::unique_ptr<DesktopWindow> Open() {
        auto window = std::make_unique<DesktopWindow>();
        DesktopWindow::Request request;
        request.dataDir = dir_.path();
        std::string error;
        EXPECT_TRUE(window->Open(request, error)) << error;
        return window;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, with y counted from the top.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // SDL_Event is a union, so only the member that fits the type is filled. A which of 0 stands
    // for an ordinary mouse; SDL_TOUCH_MOUSEID marks mouse events that SDL makes up from touches.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // Only key presses are made; repeat marks the ones a keyboard sends while a key is held down.
    static SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event Window(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    Input& input() { return world_->input(); }
};

// The window is 360 x 640 points, the screen's own size: a point is a screen pixel, y flipped.
TEST_F(DesktopWindowTest, TheFirstFingerIsThePointerAndASecondIsIgnored) {
    auto window = Open();
    window->Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), *world_);
    EXPECT_TRUE(input().pointerHeld());
    EXPECT_FLOAT_EQ(input().pointerPosition().x, 180);
    EXPECT_FLOAT_EQ(input().pointerPosition().y, 320);

    // A whole press, move and lift by another finger, then a mouse click, all while finger 1 is
    // down: the first pointer owns the input until it lifts.
    window->Handle(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f), *world_);
    window->Handle(Finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f), *world_);
    window->Handle(Finger(SDL_FINGERUP, 2, 0.2f, 0.2f), *world_);
    window->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), *world_);
    window->Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 10), *world_);
    EXPECT_TRUE(input().pointerHeld()) << "a second finger or the mouse lifts nothing";
    EXPECT_FLOAT_EQ(input().pointerPosition().x, 180) << "nor moves the pointer";

    // 0.25 x 360 = 90, and 0.75 down from the top is 640 - 480 = 160 up from the bottom.
    window->Handle(Finger(SDL_FINGERMOTION, 1, 0.25f, 0.75f), *world_);
    EXPECT_FLOAT_EQ(input().pointerPosition().x, 90);
    EXPECT_FLOAT_EQ(input().pointerPosition().y, 160);
    window->Handle(Finger(SDL_FINGERUP, 1, 0.25f, 0.75f), *world_);
    EXPECT_FALSE(input().pointerHeld());
    EXPECT_TRUE(input().pointerReleasedThisFrame());
}

TEST_F(DesktopWindowTest, TheMouseIsTheFingerButNotItsCopyOfATouch) {
    auto window = Open();
    window->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 36, 64, SDL_TOUCH_MOUSEID), *world_);
    EXPECT_FALSE(input().pointerHeld()) << "SDL's mouse copy of a touch";
    window->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 36, 64), *world_);
    EXPECT_TRUE(input().pointerHeld());
    // 64 points from the top of 640 is 576 from the bottom.
    EXPECT_FLOAT_EQ(input().pointerPosition().y, 576);
    // The mouse button is already down, so this finger is left out; it would have put the pointer
    // at x = 324.
    window->Handle(Finger(SDL_FINGERDOWN, 7, 0.9f, 0.9f), *world_);
    window->Handle(Mouse(SDL_MOUSEMOTION, 72, 128), *world_);
    EXPECT_FLOAT_EQ(input().pointerPosition().x, 72) << "the finger came second";
    window->Handle(Mouse(SDL_MOUSEBUTTONUP, 72, 128), *world_);
    EXPECT_FALSE(input().pointerHeld());
}

// In a square window the screen sits in the middle with bars left and right; a click on a bar
// lands on the screen's nearest edge.
TEST_F(DesktopWindowTest, ClicksMapThroughTheBars) {
    auto window = Open();
    SDL_SetWindowSize(window->sdlWindow(), 720, 720);
    // Takes in the size event that SDL queued, which is how the world learns the new size.
    window->PollEvents(*world_);
    EXPECT_EQ(world_->window().width, 720);
    EXPECT_EQ(world_->window().height, 720);
    window->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 360, 360), *world_);
    // The 405-pixel screen starts at a whole pixel, 157: the middle is half a pixel off.
    EXPECT_NEAR(input().pointerPosition().x, 180, 0.5);
    // The screen fills the full 720 in height, so y scales by 640/720 and 360 gives 320 exactly.
    EXPECT_FLOAT_EQ(input().pointerPosition().y, 320);
    // x = 10 is on the left bar, which ends at 157, so it is held to the edge at 0; y = 0 is the
    // top, which is 640.
    window->Handle(Mouse(SDL_MOUSEMOTION, 10, 0), *world_);
    EXPECT_FLOAT_EQ(input().pointerPosition().x, 0);
    EXPECT_FLOAT_EQ(input().pointerPosition().y, 640);
}

TEST_F(DesktopWindowTest, FocusAndMinimisingPauseTheGame) {
    auto window = Open();
    window->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100), *world_);
    window->Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST), *world_);
    EXPECT_TRUE(world_->window().suspended());
    EXPECT_FALSE(input().pointerHeld()) << "the press the window will not hear end of is ended";
    // Still without focus here: the press counts although the world is suspended.
    window->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100), *world_);
    EXPECT_TRUE(input().pointerHeld()) << "a click on the way back is a press again";
    window->Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED), *world_);
    EXPECT_FALSE(world_->window().suspended());
    // The window has its focus back by now, so this suspension comes from minimising alone.
    window->Handle(Window(SDL_WINDOWEVENT_MINIMIZED), *world_);
    EXPECT_TRUE(world_->window().suspended());
    window->Handle(Window(SDL_WINDOWEVENT_RESTORED), *world_);
    EXPECT_FALSE(world_->window().suspended());
}

TEST_F(DesktopWindowTest, F11AndAltEnterToggleFullScreen) {
    auto window = Open();
    ASSERT_FALSE(window->fullScreen());
    window->Handle(Key(SDLK_F11), *world_);
    EXPECT_TRUE(window->fullScreen());
    window->Handle(Key(SDLK_F11, KMOD_NONE, true), *world_);
    EXPECT_TRUE(window->fullScreen()) << "a held key toggles once";
    // Either Alt key with either Enter key toggles; the other pair is tried at the end of the
    // test.
    window->Handle(Key(SDLK_RETURN, KMOD_LALT), *world_);
    EXPECT_FALSE(window->fullScreen());
    window->Handle(Key(SDLK_RETURN), *world_);
    EXPECT_FALSE(window->fullScreen()) << "Enter alone is no toggle";
    window->Handle(Key(SDLK_KP_ENTER, KMOD_RALT), *world_);
    EXPECT_TRUE(window->fullScreen());
}

TEST_F(DesktopWindowTest, TheNextRunOpensAtTheSizeThePlayerGaveIt) {
    int w = 0, h = 0;
    {
        // In a block of its own so that the window is closed before the kept size is read back and
        // the next window opens.
        auto window = Open();
        SDL_GetWindowSize(window->sdlWindow(), &w, &h);
        EXPECT_EQ(w, 360) << "a first run opens at the screen's size";
        EXPECT_EQ(h, 640);
        SDL_SetWindowSize(window->sdlWindow(), 400, 700);
        // The new size has to be taken in before full screen is switched on, or it would not be
        // known as the windowed one.
        window->PollEvents(*world_);
        window->ToggleFullScreen();
        // Lets the size events of full screen arrive; they must not replace the 400 x 700.
        window->PollEvents(*world_);
    }
    std::optional<WindowSizeSetting> kept = WindowSizeSetting::Load(dir_.path());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->width, 400) << "the size outside full screen";
    EXPECT_EQ(kept->height, 700);
    {
        auto window = Open();
        SDL_GetWindowSize(window->sdlWindow(), &w, &h);
        EXPECT_EQ(w, 400);
        EXPECT_EQ(h, 700);
    }
    // A size kept from a larger screen than this one (SDL's invisible display is 1024 x 768)
    // comes inside it with its shape kept.
    ASSERT_TRUE((WindowSizeSetting{900, 1600}.Save(dir_.path())));
    auto window = Open();
    SDL_GetWindowSize(window->sdlWindow(), &w, &h);
    // Height is the tighter limit: 768 / 1600 = 0.48, and 900 x 0.48 = 432.
    EXPECT_EQ(h, 768);
    EXPECT_EQ(w, 432);
}

// A still screen is shown once; whatever may have spoiled or hidden the window's picture (an
// expose, a size change, the focus moving, a return from the taskbar) shows it again, drawn
// anew; a frame that changes something is shown too.
TEST_F(DesktopWindowTest, AStillScreenIsShownOnceAndAgainAfterWhatSpoilsTheWindow) {
    auto window = Open();
    RenderSystem* render = world_->AddSystem(RenderSystem::CreateForWindow(*world_, *window));
    ASSERT_NE(render, nullptr);
    GameObject* eye = world_->CreateObject("Main");
    eye->transform().SetLocalPosition({0, 0, -10});
    eye->AddComponent<Camera>()->orthographicSize = 10;
    auto* box = world_->CreateObject("Box")->AddComponent<SpriteRenderer>();
    box->size = {2, 2};
    Frames(3);
    // Three frames were run, but nothing changed after the first shown one.
    EXPECT_EQ(render->framesPresented(), 1);

    int64_t shown = 1;
    for (SDL_WindowEventID what :
         {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED,
          SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        window->Handle(Window(what), *world_);
        // Two frames per event with the count going up by one: the first shows the picture again,
        // the second finds it still. After SDL_WINDOWEVENT_FOCUS_LOST the world is suspended, yet
        // its frames must still be shown.
        Frames(2);
        EXPECT_EQ(render->framesPresented(), ++shown) << "window event " << int(what);
        // 360 is the full width of the screen, so the picture was drawn whole and not just
        // patched.
        EXPECT_EQ(render->drawnArea().w, 360) << "drawn whole after window event " << int(what);
    }
    SDL_Event lost{};
    // SDL sends this when the contents of render targets are lost, so a picture kept in one has to
    // be made again.
    lost.type = SDL_RENDER_TARGETS_RESET;
    window->Handle(lost, *world_);
    Frames(1);
    EXPECT_EQ(render->framesPresented(), ++shown);

    box->transform().SetLocalPosition({1, 0, 0});
    // Again two frames for one showing: the move is drawn once and the frame after it has nothing
    // new.
    Frames(2);
    EXPECT_EQ(render->framesPresented(), ++shown);
    EXPECT_LT(render->drawnArea().w, 360) << "only where the box moved";
    // The render system draws into the local window but belongs to the world, which outlives it,
    // so it has to be taken out while the window still exists.
    world_->RemoveSystem(render);
}

}  // namespace
}  // namespace pomki::test
