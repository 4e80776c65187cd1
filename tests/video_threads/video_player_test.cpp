/*
 * Plays small generated movies through a VideoPlayer and judges it by the pixels and state seen
 * between world frames. The movies are made of known flat colours, so the centre pixel tells which
 * picture is up. The fixture adds headless audio and ties the player to an audio source; a test
 * then sets url, starts the player and steps Frames. That stepping matters, because a movie is not
 * yet prepared when the call that asks for it returns.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine_audio/audio_source.h"
#include "platform/engine_audio/audio_system.h"
#include "platform/log/log.h"
#include "platform/video/video_player.h"
#include "support/world_fixture.h"
#include "video_threads/test_movie.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 30;

uint32_t Grey(int i) {
    // Steps of 8 keep neighbouring pictures apart under the tolerance of 4 used below, and the
    // last level, 8 * 29 = 232, still fits a byte: 0xE8E8E8.
    const auto level = static_cast<uint32_t>(8 * i);
    return level << 16 | level << 8 | level;
}

class VideoPlayerTest : public WorldTest {
  protected:
    VideoPlayerTest() {
        world_->AddSystem(std::make_unique<AudioSystem>(*world_, /*headless=*/true));
        world_->ResetActiveScene("Test");
        fs::create_directories(dir_.path() / "movies");
        GameObject* holder = world_->CreateObject("Movie");
        sound_ = holder->AddComponent<engine::AudioSource>();
        // Off for sound and player alike, so that playback starts only when a test asks for it.
        sound_->playOnAwake = false;
        player_ = holder->AddComponent<VideoPlayer>();
        player_->playOnAwake = false;
        player_->SetTargetAudioSource(sound_);
    }

    fs::path Movie(const std::string& name, int frames, uint32_t (*colour)(int)) {
        fs::path file = dir_.path() / "movies" / name;
        // EXPECT, not ASSERT: a fatal assertion returns without a value and would not compile in a
        // function that returns one.
        EXPECT_TRUE(MakeTestMovie(file, frames, colour)) << file;
        return file;
    }
    int Level() const { return player_->texture()->image().At(32, 32).r; }

    engine::AudioSource* sound_ = nullptr;
    VideoPlayer* player_ = nullptr;
};

TEST_F(VideoPlayerTest, ShowsEachPictureAtItsFrameWithItsSound) {
    player_->source = VideoPlayer::Source::Url;
    player_->url = "file://" + Movie("grey.mp4", kFrames, Grey).string();
    player_->Prepare();
    EXPECT_FALSE(player_->isPrepared()) << "answered by the worker, not at once";
    Frames(1);
    ASSERT_TRUE(player_->isPrepared()) << "headless: prepared at the first frame after asking";
    EXPECT_NEAR(player_->length(), kFrames / 60.0, 1e-3);
    ASSERT_TRUE(player_->texture());
    EXPECT_EQ(player_->texture()->width(), 64);

    player_->Play();
    ASSERT_TRUE(player_->isPlaying());
    ASSERT_TRUE(sound_->isPlaying()) << "the movie's sound plays through the audio source";
    EXPECT_NEAR(sound_->clip()->length(), kFrames / 60.0, 0.05);
    for (int i = 0; i < kFrames; ++i) {
        // Checked before the step: picture 0 must be up as soon as Play returns, and picture i
        // after i frames.
        EXPECT_NEAR(Level(), 8 * i, 4) << "frame " << i;
        Frames(1);
    }
    EXPECT_FALSE(player_->isPlaying()) << "stopped once its last picture had its frame";
    EXPECT_FALSE(sound_->isPlaying());
    EXPECT_NEAR(Level(), 8 * (kFrames - 1), 4) << "the last picture stays up";
}

TEST_F(VideoPlayerTest, TheSameMovieShowsTheSamePicturesEveryTime) {
    const fs::path file = Movie("grey.mp4", kFrames, Grey);
    auto play = [&] {
        std::vector<std::vector<uint8_t>> shown;
        player_->url = file.string();
        player_->Play();  // prepares first, then plays by itself
        // While shown is empty the movie may still be preparing, so not playing ends the loop only
        // after the first picture; 3 * 30 = 90 frames bound the wait.
        for (int i = 0; i < 3 * kFrames && (shown.empty() || player_->isPlaying()); ++i) {
            Frames(1);
            if (player_->isPlaying()) shown.push_back(player_->texture()->image().rgba);
        }
        return shown;
    };
    const std::vector<std::vector<uint8_t>> first = play();
    // The frame that ends playback records nothing, as the player no longer plays after it, so 30
    // pictures give 29 entries.
    ASSERT_EQ(static_cast<int>(first.size()), kFrames - 1) << "a frame for every picture";
    player_->Stop();
    EXPECT_EQ(play(), first);
}

uint32_t Red(int) {
    return 0xE02020;
}
uint32_t Blue(int) {
    return 0x2020E0;
}

TEST_F(VideoPlayerTest, ANewMovieDropsThePicturesOfTheOneBefore) {
    // 120 pictures last two seconds, so red is still playing at the switch after 5 frames, and
    // blue after the 60 frames checked.
    const fs::path red = Movie("red.mp4", 120, Red);
    const fs::path blue = Movie("blue.mp4", 120, Blue);
    player_->url = red.string();
    player_->Play();
    Frames(5);
    ASSERT_TRUE(player_->isPlaying());
    ASSERT_GT(player_->texture()->image().At(32, 32).r, 180);

    player_->url = blue.string();
    player_->Play();
    EXPECT_FALSE(player_->isPlaying()) << "the new movie is prepared before it plays";
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // There may be no texture while the new movie is being prepared; once there is one, its
        // red channel must be near blue's 0x20 = 32, not red's 0xE0 = 224.
        if (player_->texture()) {
            Rgba8 c = player_->texture()->image().At(32, 32);
            EXPECT_LT(c.r, 100) << "a picture of the old movie after the switch, frame " << i;
        }
    }
    ASSERT_TRUE(player_->isPlaying());
    EXPECT_GT(player_->texture()->image().At(32, 32).b, 180);
}

TEST_F(VideoPlayerTest, AFileThatCannotBePlayedIsRefusedCleanly) {
    const fs::path good = Movie("good.mp4", kFrames, Grey);
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char* name;
        std::string content;
        bool write;
    };
    const Case cases[] = {
        {"missing.mp4", "", false},
        {"empty.mp4", "", true},
        {"noise.mp4", std::string(4096, '\x5a'), true},
        {"half.mp4", bytes.substr(0, bytes.size() / 2), true},
    };
    for (const Case& c : cases) {
        const fs::path file = dir_.path() / "movies" / c.name;
        if (c.write) std::ofstream(file, std::ios::binary) << c.content;
        LogCapture log;
        player_->url = file.string();
        player_->Play();
        Frames(3 * kFrames);
        EXPECT_FALSE(player_->isPlaying()) << c.name;
        EXPECT_TRUE(log.Contains("movie " + file.string())) << c.name << ": one line says why";
        // Ninety frames have passed, so a failure reported anew on each frame would show here.
        EXPECT_LE(log.Count("movie " + file.string()), 1) << c.name;
    }
    // The player is none the worse for them.
    player_->url = good.string();
    player_->Play();
    Frames(2);
    EXPECT_TRUE(player_->isPlaying());
}

TEST_F(VideoPlayerTest, APlayerDestroyedWhileItsWorkerDecodesGoesQuietly) {
    const fs::path file = Movie("grey.mp4", kFrames, Grey);
    // With 0 the player is destroyed before any frame has run since Play; 1 and 3 let the world
    // step first.
    for (int frames : {0, 1, 3}) {
        GameObject* holder = world_->CreateObject("Another");
        auto* player = holder->AddComponent<VideoPlayer>();
        player->url = file.string();
        player->Play();
        Frames(frames);
        GameObject::Destroy(holder);
        Frames(1);
    }
    // There is no value to check: getting here without a crash or a hang is the result.
    SUCCEED();
}

}  // namespace
}  // namespace pomki::test
