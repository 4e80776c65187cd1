// A window's canvas on SDL's invisible driver: what it draws, how it is shown in the window at
// another size, and that a part shown alone is what the whole shown again would be.
#include "platform/graphics/window_target.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/draw_list.h"

namespace pomki {
namespace {

void DrawCanvasScene(DrawList& list, float x = 30) {
    list.Fill(Circle{{x, 20}, 12},
              Paint::Radial({x - 4, 16}, 14, {255, 240, 200, 255}, {230, 90, 40, 255}),
              Affine::Identity());
    list.Fill(RoundedBox{{48, 30}, {20, 14}, 4}, Rgba8{40, 120, 220, 200}, Affine::Identity());
    const Vec2 line[] = {{4, 44}, {30, 36}, {60, 44}};
    list.Polyline(line, LineStyle::Solid(3, {20, 20, 20, 255}), Affine::Identity());
}

// The window's pixels as shown, XRGB.
std::vector<uint32_t> Shown(SDL_Window* window) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            y * s->pitch);
        for (int x = 0; x < s->w; ++x) out.push_back(row[x] & 0xFFFFFFu);
    }
    return out;
}

class WindowCanvasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    }
    void TearDown() override {
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* Open(int w, int h) {
        window_ = SDL_CreateWindow("Pomki", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        return window_;
    }
    SDL_Window* window_ = nullptr;
};

TEST_F(WindowCanvasTest, ASoftwareCanvasIsTheScreenAndDrawsWhatTheHeadlessTargetDraws) {
    ASSERT_NE(Open(200, 150), nullptr) << SDL_GetError();
    auto target = WindowTarget::Create(window_, 64, 48, WindowTarget::Kind::Software);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->kind(), WindowTarget::Kind::Software);
    EXPECT_EQ(target->width(), 64);
    EXPECT_EQ(target->height(), 48);
    EXPECT_FALSE(target->Fit());  // a software canvas keeps the screen's size

    target->Clear({250, 248, 240, 255});
    DrawList list;
    DrawCanvasScene(list);
    list.Flush(*target);
    auto headless = SoftwareTarget::Create(64, 48);
    headless->Clear({250, 248, 240, 255});
    DrawCanvasScene(list);
    list.Flush(*headless);
    EXPECT_EQ(target->ReadPixels(), headless->ReadPixels());
}

// 200 x 150 shows the 64 x 48 screen at 3.125 times, 200 x 150 exactly; a taller window gets
// black bars above and below, and the canvas's corner colours reach the screen's corners.
TEST_F(WindowCanvasTest, PresentScalesTheCanvasIntoTheWindowWithBlackBars) {
    ASSERT_NE(Open(200, 300), nullptr) << SDL_GetError();
    auto target = WindowTarget::Create(window_, 64, 48, WindowTarget::Kind::Software);
    ASSERT_NE(target, nullptr);
    target->Clear({10, 200, 30, 255});
    target->Present();
    EXPECT_EQ(target->presents(), 1);
    const Viewport v = target->shownViewport();
    EXPECT_EQ(v.width, 200);
    EXPECT_EQ(v.height, 150);
    EXPECT_EQ(v.y, 75);
    const std::vector<uint32_t> shown = Shown(window_);
    auto at = [&](int x, int y) { return shown[static_cast<size_t>(y * 200 + x)]; };
    EXPECT_EQ(at(100, 10), 0u);       // the bar above
    EXPECT_EQ(at(100, 290), 0u);      // the bar below
    EXPECT_EQ(at(0, 75), 0x0AC81Eu);  // the screen's top left corner
    EXPECT_EQ(at(199, 224), 0x0AC81Eu);
    EXPECT_EQ(at(100, 150), 0x0AC81Eu);
}

// A change shown alone (its part of the window scaled again) leaves the window as showing the
// whole canvas again does, at an uneven scale where every window pixel blends four.
TEST_F(WindowCanvasTest, APartShownAloneIsWhatTheWholeShownAgainWouldBe) {
    for (auto [w, h] : {std::pair{200, 150}, std::pair{171, 140}, std::pair{64, 48}}) {
        ASSERT_NE(Open(w, h), nullptr) << SDL_GetError();
        auto target = WindowTarget::Create(window_, 64, 48, WindowTarget::Kind::Software);
        ASSERT_NE(target, nullptr);
        DrawList list;
        target->Clear({250, 248, 240, 255});
        DrawCanvasScene(list, 20);
        list.Flush(*target);
        target->Present();
        const std::vector<uint32_t> before = Shown(window_);

        target->Clear({250, 248, 240, 255});
        DrawCanvasScene(list, 26);
        list.Flush(*target);
        const SDL_Rect changed{6, 6, 34, 28};  // both circles
        target->Present(&changed);
        const std::vector<uint32_t> part = Shown(window_);
        target->Present();
        EXPECT_EQ(part, Shown(window_)) << w << " x " << h;
        EXPECT_NE(part, before) << w << " x " << h;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

// Without a GPU the offscreen driver has no hardware renderer: the canvas is drawn in software.
TEST_F(WindowCanvasTest, WithoutAGpuTheCanvasIsDrawnInSoftware) {
    ASSERT_NE(Open(360, 640), nullptr) << SDL_GetError();
    auto target = WindowTarget::Create(window_, 360, 640);
    ASSERT_NE(target, nullptr);
    if (target->kind() == WindowTarget::Kind::Gpu) GTEST_SKIP() << "this machine has a GPU";
    EXPECT_EQ(target->width(), 360);
}

// A GPU canvas (here on the CPU's OpenGL, asked for by name) is the window's pixel size, made
// anew when the window's size changes, and reads back what was drawn whether shown or not.
TEST_F(WindowCanvasTest, AGpuCanvasFollowsTheWindowsSize) {
    ASSERT_NE(Open(64, 48), nullptr) << SDL_GetError();
    auto target = WindowTarget::Create(window_, 32, 24, WindowTarget::Kind::Gpu);
    if (!target) GTEST_SKIP() << "no OpenGL here";
    EXPECT_EQ(target->kind(), WindowTarget::Kind::Gpu);
    EXPECT_EQ(target->width(), 64);
    EXPECT_FALSE(target->Fit());
    target->Clear({250, 248, 240, 255});
    DrawList list;
    DrawCanvasScene(list);
    list.Flush(*target);
    const Image drawn = target->ReadPixels();
    target->Present();
    EXPECT_EQ(target->ReadPixels(), drawn);
    auto headless = SoftwareTarget::Create(64, 48);
    headless->Clear({250, 248, 240, 255});
    EXPECT_NE(headless->ReadPixels(), drawn);

    SDL_SetWindowSize(window_, 100, 80);
    EXPECT_TRUE(target->Fit());
    EXPECT_EQ(target->width(), 100);
    EXPECT_EQ(target->height(), 80);
}

TEST(WindowCanvasNames, CpuRasterisersAreKnownByName) {
    struct Case {
        const char* name;
        bool cpu;
    };
    for (Case c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                   Case{"Software Rasterizer", true}, Case{"software", true},
                   Case{"Google SwiftShader", true}, Case{"opengl", false},
                   Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                   Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false}, Case{"", false}}) {
        EXPECT_EQ(WindowTarget::IsSoftwareRasteriser(c.name), c.cpu) << c.name;
    }
    EXPECT_FALSE(WindowTarget::IsSoftwareRasteriser(nullptr));
}

}  // namespace
}  // namespace pomki
