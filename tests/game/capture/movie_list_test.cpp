/*
 * Covers the list of saved movies on the result screen and the replay panel of a retried stage.
 * The fixture records one real attempt, keeps its movie outside the data folder and copies it into
 * the slots a test names, with write times that fix which is newest. The tests then load a scene,
 * let frames pass and look at the buttons, the player and the panel's texture. Slots have to be
 * written before the scene that lists them is loaded, except where the replay is waiting for an
 * attempt still being saved.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "capture/display_movie.h"
#include "capture/get_movie_file_path.h"
#include "game/capture/capture_fixture.h"
#include "platform/log/log.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/video/video_player.h"
#include "save/save_data_manager.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

// Ends with a slash, so a button's path is this and its name, such as Movie1.
const char* const kButtons = "Canvas/MovieList/Viewport/MovieButtonContent/";

// The saved attempts of the data folder as the recorder leaves them: one real attempt at
// stage_1 (recorded, stopped by the retry button, saved), copied into the slots a test asks
// for, each written a second after the one before.
class MovieListTest : public CaptureStageTest {
  protected:
    // A short attempt at stage_1 ended by the retry button: its movie is the newest slot's.
    void RecordAttempt() {
        ASSERT_TRUE(Load("stage_1"));
        const int64_t f = world_->frameCount();
        // The stroke runs from frame f + 1 to f + 4 and the retry is tapped at f + 40, which
        // leaves about 20 of the 60 frames for the reload and the save.
        InputScript script =
            InputScript::Parse(std::to_string(f + 1) + " down 3.5 -3\n" + std::to_string(f + 3) +
                                   " move 4 -3\n" + std::to_string(f + 4) + " up 4 -3\n" +
                                   std::to_string(f + 40) + " tap BtnRetry/Canvas/Button\n",
                               "attempt");
        for (int i = 0; i < 60; ++i) Step(script);
        ASSERT_TRUE(GameManager::retried);
    }
    // Records on the first call and returns the same file afterwards, so a test plays the attempt
    // once however many slots it fills.
    fs::path Recorded() {
        if (recorded_.empty()) {
            RecordAttempt();
            const int slot = SaveDataManager::GetSavedMovieFileNum();
            // Kept beside the data folder, not in it, so that it is not among the files the list
            // looks through.
            recorded_ = dataDir().parent_path() / "attempt.mp4";
            fs::copy_file(dataDir() / (std::to_string(slot) + "-movie.mp4"), recorded_);
            // The recorder's own copy is removed, so the folder holds just the slots a test asks
            // for.
            fs::remove(dataDir() / (std::to_string(slot) + "-movie.mp4"));
            // The retry button left this set; a stage loaded later would otherwise count as a
            // retry and show its replay.
            GameManager::retried = false;
        }
        return recorded_;
    }
    // Slot movies written in the order given, a second apart, with their labels.
    void SaveSlots(const std::vector<int>& slots) {
        // Has to come before the copying: the first call plays an attempt, which fills a slot and
        // then empties it again.
        const fs::path movie = Recorded();
        // Starting an hour back keeps the slots older than files a test writes itself afterwards.
        auto when = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (int slot : slots) {
            const fs::path file = dataDir() / (std::to_string(slot) + "-movie.mp4");
            fs::copy_file(movie, file, fs::copy_options::overwrite_existing);
            // Times are set by hand because quick copies could share one. For slots 3, 4 and 5
            // this makes 5 the newest.
            fs::last_write_time(file, when += std::chrono::seconds(1));
            // The number in the label is the slot's plus 10, so slot 5 reads 15 and a label cannot
            // be mistaken for a button or slot number.
            SaveDataManager::SetSavedMovieStageNames(slot, "ステージ" + std::to_string(slot + 10));
            SaveDataManager::SetSavedMovieDates(slot,
                                                "03/0" + std::to_string(slot % 10) + " 01:02:03");
        }
    }
    GameObject* Button(int i) {
        return world_->activeScene().FindPath(kButtons + ("Movie" + std::to_string(i)));
    }
    std::string Label(int i) {
        return Button(i)->transform().Find("Text")->gameObject()->GetComponent<Text>()->text;
    }
    DisplayMovie* list() { return world_->FindObjectOfType<DisplayMovie>(); }
    VideoPlayer* player() { return list()->videoPlayer.get(); }
    // Playing is not enough: the panel must also hold this player's own texture, or the movie
    // would run unseen.
    bool Showing() {
        VideoPlayer* p = player();
        return p && p->isPlaying() && list()->image && list()->image->texture &&
               list()->image->texture == p->texture();
    }
    void Tap(const std::string& path) {
        // The tap is due on the next frame, and the two frames after it let the game act on it.
        InputScript tap = InputScript::Parse(
            std::to_string(world_->frameCount() + 1) + " tap " + path + "\n", "tap");
        for (int i = 0; i < 3; ++i) Step(tap);
    }

    fs::path recorded_;
};

TEST_F(MovieListTest, TheResultListsTheAttemptsNewestFirstAndPlaysTheNewest) {
    SaveSlots({3, 4, 5});
    // Files that are no slot movie of the recorder's are not listed.
    std::ofstream(dataDir() / "holiday.mp4") << "x";
    // Slot names carry no leading zero, so this one is refused; the folder below has a slot's name
    // but is not a file.
    std::ofstream(dataDir() / "07-movie.mp4") << "x";
    fs::create_directory(dataDir() / "8-movie.mp4");
    LogCapture log;
    ASSERT_TRUE(Load("Result"));
    Frames(1);
    EXPECT_EQ(Label(1), "ステージ15\n03/05 01:02:03");
    EXPECT_EQ(Label(2), "ステージ14\n03/04 01:02:03");
    EXPECT_EQ(Label(3), "ステージ13\n03/03 01:02:03");
    // Buttons without a movie are hidden: with three movies, 4 to 10 are inactive.
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(Button(i)->activeSelf(), i <= 3) << "button " << i;
    EXPECT_EQ(list()->onPlayingFileName, "5-movie.mp4") << "the newest starts at once";
    EXPECT_TRUE(log.Contains("5-movie.mp4"));
    PlayCounting(62);  // the player's first check comes after a second
    EXPECT_TRUE(Showing());
    EXPECT_FALSE(world_->activeScene().FindPath("Movie/RawImage/Text")->activeSelf());
    EXPECT_TRUE(fs::path(player()->url).filename() == "5-movie.mp4");
}

TEST_F(MovieListTest, AtMostTenMoviesAreListedWhateverTheFolderHolds) {
    SaveSlots({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // This is the newest file in the folder, so it would head the list and push out slot 1 if its
    // name were accepted.
    std::ofstream(dataDir() / "11-movie.mp4") << "the newest file, no slot";
    std::ofstream(dataDir() / "-movie.mp4") << "x";
    std::ofstream(dataDir() / "10-movie.mp4.part") << "x";
    GetMovieFilePath::MovieMap movies = GetMovieFilePath::MoviesIn(dataDir());
    ASSERT_EQ(movies.size(), 10u);
    EXPECT_EQ(movies.front().first, "10-movie.mp4");
    EXPECT_EQ(movies.back().first, "1-movie.mp4");
    EXPECT_EQ(movies.front().second, "file://" + (dataDir() / "10-movie.mp4").string());

    ASSERT_TRUE(Load("Result"));
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_TRUE(Button(i)->activeSelf()) << i;
        // Button i shows slot 11 - i, whose label number is 21 - i. Button 1 has slot 10, with 20
        // and the day 00; button 10 has slot 1, with 11 and the day 01.
        EXPECT_EQ(Label(i), "ステージ" + std::to_string(21 - i) + "\n03/0" +
                                std::to_string((11 - i) % 10) + " 01:02:03");
    }
}

TEST_F(MovieListTest, MoviesWrittenAtTheSameTimeKeepOneOrder) {
    SaveSlots({7, 2, 10});
    const auto same = fs::last_write_time(dataDir() / "2-movie.mp4");
    for (int slot : {7, 2, 10})
        fs::last_write_time(dataDir() / (std::to_string(slot) + "-movie.mp4"), same);
    std::vector<std::string> names;
    for (const auto& [name, address] : GetMovieFilePath::MoviesIn(dataDir())) names.push_back(name);
    // With equal times the names decide, compared as text and not as numbers, so 10 comes before
    // 2.
    EXPECT_EQ(names, (std::vector<std::string>{"10-movie.mp4", "2-movie.mp4", "7-movie.mp4"}));
}

TEST_F(MovieListTest, ATapPlaysThatMovieAndTheOneBeforeLeavesItAlone) {
    SaveSlots({3, 4, 5});
    ASSERT_TRUE(Load("Result"));
    PlayCounting(70);
    ASSERT_TRUE(Showing());
    Tap(kButtons + std::string("Movie2"));
    EXPECT_EQ(list()->onPlayingFileName, "4-movie.mp4");
    // From its start to its end the new movie is what the panel shows.
    int shown = 0;
    double length = 0;
    // Waits for the new movie to start, then runs until it stops. The limit of 1200 frames ends
    // the loop if it does neither.
    for (int i = 0; i < 20 * 60 && (shown == 0 || player()->isPlaying()); ++i) {
        PlayCounting(1);
        if (!player()->isPlaying()) continue;
        ++shown;
        // Read while the movie plays and kept for the checks after it has ended.
        length = player()->length();
        // Checked on every playing frame, so a late clean-up by the movie before, which emptied
        // the panel, would be caught.
        ASSERT_TRUE(Showing()) << "frame " << i;
        ASSERT_EQ(fs::path(player()->url).filename(), "4-movie.mp4");
    }
    EXPECT_GT(length, 0.5);
    // Two frames of slack for start and end: a movie of one second has to be seen on at least 58.
    EXPECT_GE(shown, length * 60 - 2) << "the whole attempt played";
    EXPECT_EQ(list()->image->texture, nullptr) << "the panel is cleared when the movie ends";
    EXPECT_TRUE(world_->activeScene().FindPath("Movie/RawImage/Text")->activeSelf());
}

TEST_F(MovieListTest, ADamagedMovieIsSkippedWithALogLineAndTheRestStillPlay) {
    SaveSlots({3, 4, 5});
    // Rewriting the file also makes its time the latest, so the damaged movie is still the newest
    // and the first one tried.
    std::ofstream(dataDir() / "5-movie.mp4", std::ios::trunc) << "not a movie";
    LogCapture log;
    ASSERT_TRUE(Load("Result"));
    PlayCounting(70);
    EXPECT_TRUE(
        log.Contains("movie " + (dataDir() / "5-movie.mp4").string() + " cannot be played"));
    EXPECT_FALSE(player()->isPlaying());
    EXPECT_TRUE(world_->activeScene().FindPath("Movie/RawImage/Text")->activeSelf());
    Tap(kButtons + std::string("Movie2"));
    PlayCounting(62);
    EXPECT_TRUE(Showing());
}

TEST_F(MovieListTest, ShareHandsOnTheMovieShownAndNothingWhenThereIsNone) {
    SaveSlots({3, 4});
    ASSERT_TRUE(Load("Result"));
    PlayCounting(2);
    {
        // This capture ends with the block, so its share line is not in the one that must not
        // contain it below.
        LogCapture log;
        Tap("Canvas/ShareButton");
        EXPECT_TRUE(log.Contains("headless: would share \"#ポムキをたすけて\" with " +
                                 fs::canonical(dataDir() / "4-movie.mp4").string()));
    }
    fs::remove(dataDir() / "3-movie.mp4");
    fs::remove(dataDir() / "4-movie.mp4");
    // Loaded again so that the list is built from the folder as it is now, without movies.
    ASSERT_TRUE(Load("Result"));
    PlayCounting(2);
    LogCapture log;
    Tap("Canvas/ShareButton");
    EXPECT_TRUE(log.Contains("nothing to share"));
    EXPECT_FALSE(log.Contains("would share"));
}

TEST_F(MovieListTest, ARetriedStageReplaysTheAttemptBeforeUntilTheNextStroke) {
    RecordAttempt();  // the stage reloaded by the retry button
    const std::string previous =
        std::to_string(SaveDataManager::GetSavedMovieFileNum()) + "-movie.mp4";
    ASSERT_TRUE(fs::exists(dataDir() / previous));
    GameObject* panel = GameObject::Find("Movie");
    ASSERT_NE(panel, nullptr) << "a retry shows the replay panel";
    EXPECT_EQ(list()->onPlayingFileName, previous);
    PlayCounting(62);
    EXPECT_TRUE(Showing());
    RectTransform* surface =
        world_->activeScene().FindPath("Movie/RawImage")->GetComponent<RectTransform>();
    // The panel is 120 wide and takes the screen's proportions: 120 * 640 / 360 is about 213.3.
    EXPECT_NEAR(surface->sizeDelta.y, 120 * 640 / 360.0, 1e-3);
    EXPECT_NEAR(surface->anchoredPosition().y, -surface->sizeDelta.y, 1e-3)
        << "hangs below its anchor";

    const int64_t f = world_->frameCount();
    // The stroke has no up, so the panel must go while the line is still being drawn.
    InputScript stroke = InputScript::Parse(
        std::to_string(f + 1) + " down -2 -3\n" + std::to_string(f + 3) + " move -1 -3\n",
        "stroke");
    for (int i = 0; i < 4; ++i) Step(stroke);
    EXPECT_EQ(world_->activeScene().FindPath("Movie"), nullptr) << "the next stroke removes it";
}

TEST_F(MovieListTest, AStageEnteredFromStageSelectShowsNoReplay) {
    RecordAttempt();
    // Without this check the test could pass merely because no replay is ever shown.
    ASSERT_NE(GameObject::Find("Movie"), nullptr) << "the retried stage shows its replay";
    InputScript back =
        InputScript::Parse(std::to_string(world_->frameCount() + 1) + " key escape\n", "back");
    for (int i = 0; i < 60 && world_->activeScene().name() != "Home"; ++i) Step(back);
    ASSERT_EQ(world_->activeScene().name(), "Home");
    ASSERT_TRUE(Load("StageSelect_1-10"));
    PlayCounting(2);
    LogCapture log;
    Tap("Canvas/StageList/Viewport/Content/stage_1");
    ASSERT_EQ(world_->activeScene().name(), "stage_1");
    // Longer than the second after which playback is seen in the other tests, so a replay that
    // started would have been noticed.
    PlayCounting(70);
    GameObject* panel = world_->activeScene().FindPath("Movie");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(log.Contains("-movie.mp4")) << "nothing played";
}

// A recorder whose last movie is still being finished until the test says so.
class SlowRecorder : public RecordingSdk::Recorder {
  public:
    // While this is true the newest movie is not yet in the folder, and what the folder holds
    // belongs to an earlier attempt.
    bool finishing = true;
    bool IsReadyForRecording() const override { return false; }
    int64_t StartRecording() override { return 0; }
    bool IsRecording() const override { return false; }
    void StopRecording() override {}
    bool IsFinishing() const override { return finishing; }
};

TEST_F(MovieListTest, TheReplayWaitsForTheAttemptStillBeingSaved) {
    SaveSlots({3});
    SlowRecorder recorder;
    RecordingSdk::Install(&recorder);
    // Set by hand in place of a tap on the retry button, since this recorder makes no movie.
    GameManager::retried = true;
    ASSERT_TRUE(Load("stage_1"));
    PlayCounting(10);
    EXPECT_EQ(list()->onPlayingFileName, "") << "not the attempt before the one just ended";
    // The movie is already at hand, so no attempt is played here. The start time is read afresh,
    // which makes slot 4 newer than slot 3.
    SaveSlots({4});
    recorder.finishing = false;
    PlayCounting(1);
    EXPECT_EQ(list()->onPlayingFileName, "4-movie.mp4");
}

TEST_F(MovieListTest, TheReplayTakesTheScreensShape) {
    SaveSlots({3});
    struct Case {
        int width, height;
    };
    // The first two screens differ in size but not in shape and must both give about 213.3; the
    // taller third gives 120 * 2340 / 1080 = 260.
    for (Case c : {Case{360, 640}, Case{1080, 1920}, Case{1080, 2340}}) {
        // The size is set before the stage is loaded, so the panel is laid out for it from the
        // start.
        world_->SetScreenSize(c.width, c.height);
        GameManager::retried = true;
        ASSERT_TRUE(Load("stage_1"));
        Frames(1);
        GameObject* surface = world_->activeScene().FindPath("Movie/RawImage");
        ASSERT_TRUE(surface->activeInHierarchy());
        RectTransform* rect = surface->GetComponent<RectTransform>();
        const double expected = 120.0 * c.height / c.width;
        EXPECT_NEAR(rect->sizeDelta.y, expected, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(surface->transform().localPosition().y, -expected, 1e-3);
    }
}

}  // namespace
}  // namespace pomki::test
