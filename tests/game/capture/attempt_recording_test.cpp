/*
 * Follows an attempt from play to its movie in the data folder. Recording starts with the attempt,
 * the stopped event hands over a finished file, and the save puts it in a numbered slot, labels it
 * and sets movieSaved on the stage it belongs to. Most tests use the real recorder and compare the
 * movie with the number of frames drawn while recording. Two install ScriptedRecorder instead,
 * whose stopped event comes when the test calls Deliver, so that the order of stop, reload and
 * save can be chosen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "capture/recording_local_save.h"
#include "game/capture/capture_fixture.h"
#include "platform/content/state_dump.h"
#include "platform/log/log.h"
#include "save/save_data_manager.h"
#include "support/movie_probe.h"
#include "support/run_pomki.h"

namespace pomki::test {
namespace {

namespace fs = std::filesystem;

using AttemptRecordingTest = CaptureStageTest;

TEST_F(AttemptRecordingTest, AClearedAttemptLeavesTheFirstSlotsMovieAndItsLabels) {
    // As a player comes to it: from the home screen, whose music goes on into the stage.
    ASSERT_TRUE(Load("Home"));
    // Script frames are absolute, so the tap is placed from the current count: at frame 100 it is
    // due at 102.
    InputScript start = InputScript::Parse(
        std::to_string(world_->frameCount() + 2) + " tap Canvas/StartButton\n", "start");
    // Stops on the frame stage_1 becomes active, because PlaySolution counts the solution's frames
    // from the moment it is called. The limit of 120 turns a missed tap into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 120 && world_->activeScene().name() != "stage_1"; ++i) Step(start);
    ASSERT_EQ(world_->activeScene().name(), "stage_1");
    LogCapture log;
    const int recorded = PlaySolution("stage_1");
    ASSERT_EQ(gm()->gameState, GameState::StageClear);
    // PlayUntilEnd adds 60 frames after the stage ends, so only a count above 60 proves that the
    // play itself was recorded.
    ASSERT_GT(recorded, 60);

    // With no earlier saves the first movie goes to slot 2; slot 1 is filled last, by the tenth.
    const fs::path movie = dataDir() / "2-movie.mp4";
    MovieProbe probe = ProbeMovie(movie);
    ASSERT_TRUE(probe.opened) << movie;
    EXPECT_EQ(probe.videoFrames, recorded) << "every frame drawn while recording";
    EXPECT_EQ(probe.width, 360);
    EXPECT_EQ(probe.height, 640);
    EXPECT_TRUE(probe.hasSound);
    EXPECT_NEAR(probe.soundSeconds, recorded / 60.0, 0.1);
    EXPECT_GT(probe.soundPeak, 0.05f) << "the game's music and effects, not silence";
    EXPECT_TRUE(probe.indexFirst);

    EXPECT_TRUE(gm()->movieSaved);
    EXPECT_EQ(SaveDataManager::GetSavedMovieFileNum(), 2);
    EXPECT_EQ(SaveDataManager::GetSavedMovieDates(2), "03/03 03:04:05");
    EXPECT_EQ(SaveDataManager::GetSavedMovieStageNames(2), "ステージ1");
    EXPECT_TRUE(log.Contains("Video saved: " + movie.string()));
    EXPECT_TRUE(log.Contains("Video saved to " + movie.string()));
    EXPECT_EQ(FilesIn(sessions()), 0) << "the cache keeps nothing";
}

TEST_F(AttemptRecordingTest, RecordingChangesNothingThePlayerSees) {
    // The same solution with and without the recorder: at the clear every object is where it
    // was, frame for frame.
    auto playToClear = [&] {
        // EXPECT and not ASSERT, because an ASSERT returns without a value and this lambda returns
        // a string.
        EXPECT_TRUE(Load("stage_1"));
        InputScript script =
            InputScript::Load(fs::path(POMKI_CONTENT_DIR) / "solutions" / "stage_1.txt");
        for (int i = 0; i < 20 * 60 && gm()->gameState <= GameState::Started; ++i) Step(script);
        Json dump = DumpState(*world_);
        // The second run starts over the data the first one left, so the store is blanked and the
        // rest of the state is compared.
        dump.Set("store", Json());
        return dump.ToString(true);
    };
    const std::string recorded = playToClear();
    // The loop above stops at the clear, without the extra second PlayUntilEnd plays, so the
    // recorder is still running here. This proves that the first run really was recorded.
    ASSERT_TRUE(RecordingSdk::IsRecording());
    RestartGame(false);
    ASSERT_FALSE(RecordingSdk::IsReadyForRecording());
    const std::string plain = playToClear();
    EXPECT_EQ(gm()->gameState, GameState::StageClear);
    EXPECT_EQ(recorded, plain);
}

TEST_F(AttemptRecordingTest, ALostAttemptIsSavedToo) {
    ASSERT_TRUE(Load("stage_1"));
    const int64_t base = world_->frameCount();
    PlayUntilEnd(InputScript::Parse(std::to_string(base + 1) + " down 3.5 -3\n" +
                                        std::to_string(base + 3) + " move 4 -3\n" +
                                        std::to_string(base + 4) + " up 4 -3\n",
                                    "careless"));
    ASSERT_EQ(gm()->gameState, GameState::GameOver);
    EXPECT_TRUE(gm()->movieSaved);
    EXPECT_GT(ProbeMovie(dataDir() / "2-movie.mp4").videoFrames, 30);
    EXPECT_EQ(FilesIn(sessions()), 0);
}

TEST_F(AttemptRecordingTest, ElevenAttemptsFillTheRingAndTheEleventhReusesSlotTwo) {
    int lastRecorded = 0;
    for (int attempt = 1; attempt <= 11; ++attempt) {
        ASSERT_TRUE(Load("stage_1"));
        gm()->GameStart();
        // Every attempt has its own length, 6 frames for the first and 16 for the eleventh, so the
        // frame count at the end tells which one slot 2 holds.
        int recorded = PlayCounting(5 + attempt);
        gm()->GameOver("x");
        // Recording goes on for a while after the game is over, so these frames are added to the
        // count.
        recorded += PlayCounting(60);
        ASSERT_TRUE(gm()->movieSaved) << "attempt " << attempt;
        lastRecorded = recorded;
    }
    // Attempt 1 goes to slot 2, attempt 9 to slot 10, attempt 10 to slot 1 and attempt 11 to slot
    // 2 again.
    EXPECT_EQ(SaveDataManager::GetSavedMovieFileNum(), 2);
    for (int slot = 1; slot <= 10; ++slot) {
        EXPECT_TRUE(fs::exists(dataDir() / (std::to_string(slot) + "-movie.mp4"))) << slot;
        EXPECT_EQ(SaveDataManager::GetSavedMovieStageNames(slot), "ステージ1") << slot;
    }
    EXPECT_EQ(ProbeMovie(dataDir() / "2-movie.mp4").videoFrames, lastRecorded)
        << "slot 2 holds the eleventh attempt";
    EXPECT_EQ(FilesIn(sessions()), 0);
}

TEST_F(AttemptRecordingTest, AnAttemptEndedByAReloadIsSavedByTheReloadedStageNotCountedByIt) {
    ASSERT_TRUE(Load("stage_1"));
    gm()->GameStart();
    PlayCounting(20);
    // No GameOver comes first, so the recording is still open when the stage is reloaded.
    world_->RequestSceneLoad("stage_1");  // an immediate retry
    PlayCounting(3);
    EXPECT_TRUE(fs::exists(dataDir() / "2-movie.mp4")) << "the first attempt's movie";
    EXPECT_EQ(gm()->gameState, GameState::WaitLinePaint);
    EXPECT_FALSE(gm()->movieSaved) << "the reloaded stage recorded nothing yet";
    EXPECT_EQ(FilesIn(sessions()), 0);
}

// A recorder that stops when told, naming a movie file the test made for that attempt.
class ScriptedRecorder : public RecordingSdk::Recorder {
  public:
    explicit ScriptedRecorder(fs::path folder) : folder_(std::move(folder)) {}
    // Id of the newest attempt. It is raised before it is returned, so the first attempt is 1.
    int64_t last = 0;
    bool recording = false;
    bool IsReadyForRecording() const override { return !recording; }
    int64_t StartRecording() override {
        recording = true;
        return ++last;
    }
    bool IsRecording() const override { return recording; }
    // Drops the flag and raises no event: between this call and Deliver the attempt is ended but
    // its movie has not arrived.
    void StopRecording() override { recording = false; }
    // The stopped event of attempt `id`, whenever the test says.
    void Deliver(int64_t id) {
        fs::path file = folder_ / ("attempt-" + std::to_string(id) + ".mp4");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the event names it.
        std::ofstream(file) << "movie of attempt " << id;
        RecordingSdk::recordingStopped().Invoke(RecordedAttempt{id, file});
    }

  private:
    fs::path folder_;
};

TEST_F(AttemptRecordingTest, AStopArrivingAfterARetryMarksOnlyItsOwnAttemptSaved) {
    ScriptedRecorder recorder(dir_.path());
    RecordingSdk::Install(&recorder);
    ASSERT_TRUE(Load("stage_1"));
    gm()->GameStart();  // attempt 1
    recorder.StopRecording();
    ASSERT_TRUE(Load("stage_1"));
    gm()->GameStart();  // attempt 2, the retry
    ASSERT_FALSE(gm()->movieSaved);
    recorder.Deliver(1);  // the first attempt's stop arrives late
    PlayCounting(3);
    // Slots are given out in the order the movies arrive, 2 for this one and 3 for the retry's.
    EXPECT_EQ(ReadFile(dataDir() / "2-movie.mp4"), "movie of attempt 1");
    EXPECT_FALSE(gm()->movieSaved) << "the retry's own movie is not saved yet";
    recorder.StopRecording();
    recorder.Deliver(2);
    PlayCounting(3);
    EXPECT_EQ(ReadFile(dataDir() / "3-movie.mp4"), "movie of attempt 2");
    EXPECT_TRUE(gm()->movieSaved);
}

TEST_F(AttemptRecordingTest, AFailedCopyIsLoggedAndKeepsTheOlderMovieOfTheSlot) {
    ScriptedRecorder recorder(dir_.path());
    RecordingSdk::Install(&recorder);
    std::ofstream(dataDir() / "2-movie.mp4") << "an older attempt";
    fs::create_directory(dir_.path() / "elsewhere");
    ASSERT_TRUE(Load("stage_1"));
    gm()->GameStart();
    recorder.StopRecording();
    // The slot is a link out of the data folder now: nothing is written through it.
    fs::rename(dataDir() / "2-movie.mp4", dir_.path() / "elsewhere" / "old.mp4");
    // Writing through this link would change old.mp4 outside the data folder, which the comparison
    // with its first text below would show.
    fs::create_symlink(dir_.path() / "elsewhere" / "old.mp4", dataDir() / "2-movie.mp4");
    LogCapture log;
    recorder.Deliver(1);
    PlayCounting(3);
    EXPECT_FALSE(gm()->movieSaved);
    EXPECT_TRUE(log.Contains("the movie could not be saved"));
    EXPECT_EQ(ReadFile(dir_.path() / "elsewhere" / "old.mp4"), "an older attempt");
    // A failed copy has to end the busy state just as a finished one does.
    EXPECT_FALSE(RecordingLocalSave::IsBusy());
}

}  // namespace
}  // namespace pomki::test
