// The prefix cache draws the same pixels as drawing everything, frame after frame, whether the
// moving part is at the back, the front or nowhere, and whatever comes or goes.

#include <gtest/gtest.h>

#include <vector>

#include "render_test_support.h"

namespace pomki {
namespace {

constexpr Rgba8 kSky{200, 225, 240, 255};

// A background of a few shapes, then a circle at `x`; `backX` moves one of the back shapes.
void Scene(DrawList& list, float x, float backX) {
    const Affine camera = Affine::Camera({0, 0}, 10, 180, 320);
    list.Fill(Box{{0, -8}, {11, 2}},
              Paint::Linear({0, -7}, {120, 200, 90, 255}, {0, -9}, {60, 130, 50, 255}), camera);
    list.Fill(RoundedBox{{-2, -5}, {3, 2}, 0.4f}, Rgba8{140, 120, 100, 255}, camera, {0, 1});
    list.Fill(Circle{{backX, 4}, 1.2f}, Rgba8{255, 240, 200, 255}, camera, {0, 2});
    list.Fill(Star{{2, -3}, 5, 1.2f, 0.5f}, Rgba8{250, 200, 40, 255}, camera, {0, 3});
    list.Stroke(Circle{{0, 0}, 1}, LineStyle::Solid(0.2f, {30, 150, 150, 255}), camera, {0, 4});
    list.Fill(Circle{{x, 0}, 0.8f}, Rgba8{230, 60, 90, 230}, camera, {1, 0});
}

TEST(PrefixCache, EveryFrameHasThePixelsOfDrawingItAll) {
    auto cached = SoftwareTarget::Create(180, 320);
    ASSERT_NE(cached, nullptr);
    DrawList list;
    PrefixCache cache;
    // Still frames, a moving front, a moving back, and still again.
    struct Frame {
        float x, backX;
    };
    std::vector<Frame> frames;
    for (int i = 0; i < 4; ++i) frames.push_back({0, -3});
    for (int i = 0; i < 4; ++i) frames.push_back({0.3f * i, -3});
    for (int i = 0; i < 3; ++i) frames.push_back({1, -3 + 0.5f * i});
    for (int i = 0; i < 4; ++i) frames.push_back({1, -2});
    for (size_t f = 0; f < frames.size(); ++f) {
        cached->Clear(kSky);
        Scene(list, frames[f].x, frames[f].backX);
        list.Flush(*cached, &cache, 1);
        Image expected = test::Render(180, 320, kSky,
                                      [&](DrawList& l) { Scene(l, frames[f].x, frames[f].backX); });
        EXPECT_TRUE(cached->ReadPixels() == expected) << "frame " << f;
    }
}

// Shapes that come and go in the middle of the order, one of them clipped (a scroll view): where
// they were is drawn again, where they are is drawn.
TEST(PrefixCache, ShapesThatComeAndGoAreDrawnAndClearedAway) {
    auto cached = SoftwareTarget::Create(180, 320);
    ASSERT_NE(cached, nullptr);
    auto scene = [](DrawList& list, int extra, float y) {
        const Affine camera = Affine::Camera({0, 0}, 10, 180, 320);
        list.Fill(Box{{0, -8}, {11, 2}}, Rgba8{120, 200, 90, 255}, camera);
        for (int i = 0; i < extra; ++i) {
            list.Fill(Circle{{-3.0f + 2.0f * i, y}, 0.9f}, Rgba8{90, 60, 200, 200}, camera, {0, 1});
        }
        list.SetClip(SDL_Rect{20, 100, 60, 80});
        list.Fill(RoundedBox{{-3, 2 - y}, {4, 3}, 0.5f}, Rgba8{250, 120, 40, 255}, camera, {0, 2});
        list.SetClip(std::nullopt);
        list.Fill(Star{{2, -3}, 5, 1.2f, 0.5f}, Rgba8{250, 200, 40, 255}, camera, {0, 3});
    };
    DrawList list;
    PrefixCache cache;
    const int extras[] = {0, 0, 1, 2, 3, 3, 1, 0, 0, 2};
    for (int f = 0; f < 10; ++f) {
        const float y = f < 5 ? 0.0f : 0.4f * static_cast<float>(f - 4);
        cached->Clear(kSky);
        scene(list, extras[f], y);
        list.Flush(*cached, &cache, 1);
        Image expected = test::Render(180, 320, kSky, [&](DrawList& l) { scene(l, extras[f], y); });
        EXPECT_TRUE(cached->ReadPixels() == expected) << "frame " << f;
    }
}

// A shape near the back that moves for a while and then stops: the picture taken while it moved
// covers only what lies behind it; once it stops, the picture is taken again over everything
// still, and every frame keeps the pixels of drawing it all.
TEST(PrefixCache, APictureOfALittleFrontGrowsOnceMoreHoldsStill) {
    auto cached = SoftwareTarget::Create(180, 320);
    ASSERT_NE(cached, nullptr);
    auto scene = [](DrawList& list, float y) {
        const Affine camera = Affine::Camera({0, 0}, 10, 180, 320);
        for (int i = 0; i < 3; ++i) {
            list.Fill(Circle{{-4.0f + 4.0f * i, -6}, 1.5f}, Rgba8{80, 160, 90, 255}, camera,
                      {0, i});
        }
        list.Fill(Star{{0, y}, 5, 1.2f, 0.5f}, Rgba8{250, 200, 40, 255}, camera, {0, 3});
        for (int i = 0; i < 4; ++i) {
            list.Fill(RoundedBox{{-3.0f + 2.0f * i, 5}, {1.5f, 2}, 0.3f}, Rgba8{140, 120, 100, 255},
                      camera, {0, 4 + i});
        }
    };
    DrawList list;
    PrefixCache cache;
    size_t whileMoving = 0;
    for (int f = 0; f < 12; ++f) {
        const float y = f < 6 ? 0.3f * static_cast<float>(f) : 1.5f;
        cached->Clear(kSky);
        scene(list, y);
        list.Flush(*cached, &cache, 1);
        Image expected = test::Render(180, 320, kSky, [&](DrawList& l) { scene(l, y); });
        EXPECT_TRUE(cached->ReadPixels() == expected) << "frame " << f;
        if (f == 5) whileMoving = cache.pictured();
    }
    EXPECT_GT(whileMoving, 0u) << "the still back is pictured while the star moves";
    EXPECT_GT(cache.pictured(), whileMoving) << "and everything once it stops";
}

// A target that starts otherwise (another clear colour, said by `base`) is not given the old
// picture.
TEST(PrefixCache, ADifferentStartDrawsAfresh) {
    auto cached = SoftwareTarget::Create(180, 320);
    ASSERT_NE(cached, nullptr);
    DrawList list;
    PrefixCache cache;
    for (int f = 0; f < 4; ++f) {
        cached->Clear(kSky);
        Scene(list, 0, -3);
        list.Flush(*cached, &cache, 1);
    }
    const Rgba8 night{20, 20, 60, 255};
    cached->Clear(night);
    Scene(list, 0, -3);
    list.Flush(*cached, &cache, 2);
    EXPECT_TRUE(cached->ReadPixels() ==
                test::Render(180, 320, night, [](DrawList& l) { Scene(l, 0, -3); }));
}

// A picture drawn at the back that is rewritten in place (a video frame) is drawn anew, not
// copied from the old frame.
TEST(PrefixCache, ATextureRewrittenInPlaceIsDrawnAnew) {
    auto cached = SoftwareTarget::Create(180, 320);
    ASSERT_NE(cached, nullptr);
    pomki::Image red(8, 8, {220, 40, 40, 255}), blue(8, 8, {40, 40, 220, 255});
    Texture texture = Texture::FromImage(cached->renderer(), red);
    ASSERT_TRUE(texture);
    auto scene = [&](DrawList& list) {
        const Affine camera = Affine::Camera({0, 0}, 10, 180, 320);
        list.Image(texture, Rect{-4, -4, 8, 8}, camera);
        Scene(list, 0, -3);
    };
    // What each should look like, drawn before the frames so that no texture comes or goes
    // while they run.
    std::vector<pomki::Image> expected;
    for (const pomki::Image* look : {&red, &blue}) {
        auto plain = SoftwareTarget::Create(180, 320);
        plain->Clear(kSky);
        DrawList l;
        Texture same = Texture::FromImage(plain->renderer(), *look);
        l.Image(same, Rect{-4, -4, 8, 8}, Affine::Camera({0, 0}, 10, 180, 320));
        Scene(l, 0, -3);
        l.Flush(*plain);
        expected.push_back(plain->ReadPixels());
    }
    DrawList list;
    PrefixCache cache;
    for (int f = 0; f < 6; ++f) {
        if (f == 4) {
            ASSERT_TRUE(texture.Update(blue));
        }
        cached->Clear(kSky);
        scene(list);
        list.Flush(*cached, &cache, 1);
        EXPECT_TRUE(cached->ReadPixels() == expected[f >= 4 ? 1 : 0]) << "frame " << f;
    }
}

// A clock in the back whose hand turns a little every frame, under a picture of a pin and many
// still shapes after it (one of them over the hand), with a circle moving in front: the hand is
// patched into the picture rather than ending it, and every frame keeps the pixels of drawing
// it all.
TEST(PrefixCache, ASmallShapeChangingInThePictureIsPatched) {
    auto cached = SoftwareTarget::Create(180, 320);
    ASSERT_NE(cached, nullptr);
    // Texels of their own, so that a copy sampled from elsewhere shows.
    pomki::Image pin(5, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            pin.Set(x, y,
                    {static_cast<uint8_t>(40 * x + 50), static_cast<uint8_t>(45 * y + 30),
                     static_cast<uint8_t>((x + y) % 2 == 0 ? 200 : 20), 255});
        }
    }
    auto scene = [&](DrawList& list, const Texture& texture, int f) {
        const Affine camera = Affine::Camera({0, 0}, 10, 180, 320);
        list.Fill(Box{{0, 0}, {20, 40}},
                  Paint::Linear({0, -10}, {40, 60, 120, 255}, {0, 10}, {170, 190, 230, 255}),
                  camera);
        list.Fill(Circle{{3, 6}, 2}, Rgba8{250, 245, 230, 230}, camera, {0, 1});
        const float turn = 0.07f * static_cast<float>(f);
        list.Fill(RoundedBox{{0, 0.8f}, {0.2f, 1.6f}, 0.08f}, Rgba8{220, 80, 90, 255},
                  camera * Affine::TRS({3, 6}, -turn, {1, 1}), {0, 2});
        // A scaled picture: drawn whole in any patch it reaches.
        list.Image(texture, Rect{2.9f, 6.2f, 1.3f, 1.3f}, camera, {}, {0, 3});
        for (int i = 0; i < 8; ++i) {
            list.Fill(Star{{-6.0f + 1.7f * static_cast<float>(i), -4}, 5, 0.8f, 0.35f},
                      Rgba8{250, 200, 40, 255}, camera, {0, 4 + i});
        }
        list.Fill(Circle{{3.8f, 6.3f}, 0.7f}, Rgba8{60, 160, 90, 160}, camera, {0, 12});
        list.Fill(Circle{{-4.0f + 0.4f * static_cast<float>(f), -8}, 1.2f}, Rgba8{230, 60, 90, 255},
                  camera, {0, 13});
    };
    constexpr int kFrames = 14;
    std::vector<pomki::Image> expected;
    {
        auto plain = SoftwareTarget::Create(180, 320);
        Texture texture = Texture::FromImage(plain->renderer(), pin);
        for (int f = 0; f < kFrames; ++f) {
            plain->Clear(kSky);
            DrawList l;
            scene(l, texture, f);
            l.Flush(*plain);
            expected.push_back(plain->ReadPixels());
        }
    }
    Texture texture = Texture::FromImage(cached->renderer(), pin);
    ASSERT_TRUE(texture);
    DrawList list;
    PrefixCache cache;
    size_t pictured = 0;
    for (int f = 0; f < kFrames; ++f) {
        cached->Clear(kSky);
        scene(list, texture, f);
        list.Flush(*cached, &cache, 1);
        EXPECT_TRUE(cached->ReadPixels() == expected[static_cast<size_t>(f)]) << "frame " << f;
        pictured = std::max(pictured, cache.pictured());
    }
    // The hand's batches come third and fourth; the stars after it are in the picture.
    EXPECT_GT(pictured, 8u);
}

// A picture drawn at the back gives way to another for a frame while it is rewritten, then comes
// back: the same texture drawn the same way as when the background was pictured, with other
// pixels (as a label's texture freed and made again at the same address).
TEST(PrefixCache, ATextureBackWithOtherPixelsIsNotTakenFromThePicture) {
    auto cached = SoftwareTarget::Create(180, 320);
    ASSERT_NE(cached, nullptr);
    const pomki::Image red(8, 8, {220, 40, 40, 255}), blue(8, 8, {40, 40, 220, 255});
    const pomki::Image green(8, 8, {40, 200, 40, 255});
    auto scene = [](DrawList& list, const Texture& back) {
        const Affine camera = Affine::Camera({0, 0}, 10, 180, 320);
        list.Fill(Box{{0, 0}, {20, 40}}, Rgba8{90, 120, 160, 255}, camera);
        list.Image(back, Rect{-1, 6, 2, 1}, camera, {}, {0, 1});
        Scene(list, 0, -3);
    };
    // What frames with each look should show, drawn first so that no texture comes or goes
    // while they run.
    std::vector<pomki::Image> expected;
    for (const pomki::Image* look : {&red, &green, &blue}) {
        auto plain = SoftwareTarget::Create(180, 320);
        plain->Clear(kSky);
        DrawList l;
        Texture same = Texture::FromImage(plain->renderer(), *look);
        scene(l, same);
        l.Flush(*plain);
        expected.push_back(plain->ReadPixels());
    }
    Texture label = Texture::FromImage(cached->renderer(), red);
    Texture other = Texture::FromImage(cached->renderer(), green);
    ASSERT_TRUE(label && other);
    DrawList list;
    PrefixCache cache;
    for (int f = 0; f < 9; ++f) {
        if (f == 5) {
            ASSERT_TRUE(label.Update(blue));
        }
        cached->Clear(kSky);
        scene(list, f == 5 ? other : label);
        list.Flush(*cached, &cache, 1);
        const size_t look = f < 5 ? 0 : f == 5 ? 1 : 2;
        EXPECT_TRUE(cached->ReadPixels() == expected[look]) << "frame " << f;
        if (f == 4) {
            EXPECT_GT(cache.pictured(), 2u) << "the background is pictured";
        }
    }
}

// A big shape in the middle of the order that changes now and then (a worn line): the picture
// taken over it no longer stands when it does, and the shorter one taken before, of what lies
// behind it, is used instead of drawing everything.
TEST(PrefixCache, WhenALongerPictureFailsTheShorterOneUnderItIsUsed) {
    auto cached = SoftwareTarget::Create(180, 320);
    ASSERT_NE(cached, nullptr);
    auto scene = [](DrawList& list, int shade, float x) {
        const Affine camera = Affine::Camera({0, 0}, 10, 180, 320);
        for (int i = 0; i < 6; ++i) {
            list.Fill(Circle{{-4.0f + 1.6f * static_cast<float>(i), -6}, 1.0f},
                      Rgba8{80, 160, 90, 255}, camera, {0, i});
        }
        list.Fill(Box{{0, 1}, {10, 8}}, Rgba8{static_cast<uint8_t>(100 + shade), 90, 70, 200},
                  camera, {0, 6});
        for (int i = 0; i < 6; ++i) {
            list.Fill(Star{{-4.0f + 1.6f * static_cast<float>(i), 6}, 5, 0.7f, 0.3f},
                      Rgba8{250, 200, 40, 255}, camera, {0, 7 + i});
        }
        list.Fill(Circle{{x, -2}, 0.8f}, Rgba8{230, 60, 90, 255}, camera, {1, 0});
    };
    DrawList list;
    PrefixCache cache;
    size_t longest = 0;
    for (int f = 0; f < 16; ++f) {
        // The box darkens every fifth frame; the ball moves every frame.
        const int shade = (f / 5) * 20;
        const float x = -3.0f + 0.3f * static_cast<float>(f);
        cached->Clear(kSky);
        scene(list, shade, x);
        const size_t taken = cache.picturesTaken();
        list.Flush(*cached, &cache, 1);
        EXPECT_TRUE(cached->ReadPixels() ==
                    test::Render(180, 320, kSky, [&](DrawList& l) { scene(l, shade, x); }))
            << "frame " << f;
        longest = std::max(longest, cache.pictured());
        if (f == 10 || f == 15) {
            EXPECT_GT(cache.pictured(), 4u) << "frame " << f << ": the shorter picture";
            EXPECT_LT(cache.pictured(), longest) << "frame " << f;
            EXPECT_EQ(cache.picturesTaken(), taken) << "frame " << f << ": none read back";
        }
    }
}

}  // namespace
}  // namespace pomki
