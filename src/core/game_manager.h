#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/scene_singleton.h"
#include "core/stage_settings.h"
#include "platform/core/event.h"
#include "platform/core/event_list.h"
#include "platform/core/registry_fwd.h"
#include "platform/core/routine.h"
#include "platform/core/run_value.h"
#include "platform/recorder/recorded_attempt.h"

namespace pomki {

// The stage's state.
enum class GameState : int32_t { WaitLinePaint = 0, Started = 1, GameOver = 2, StageClear = 3 };

// The one stage controller of a stage scene (on the object "GameManager"):
// waits for the first stroke, starts play, runs the time limit and ends the
// stage exactly once, as cleared or lost. Others call its operations and
// listen to its events; nobody else changes its state.
class GameManager : public SceneSingleton<GameManager> {
    POMKI_COMPONENT(GameManager, Component)
  public:
    using GameStartDelegate = Event<>;
    using GameOverDelegate = Event<const std::string&>;
    using StageClearDelegate = Event<>;
    using TimeOverDelegate = Event<>;

    GameState gameState = GameState::WaitLinePaint;
    GameStartDelegate gameStartMethod;
    GameStartDelegate pomkiStartMethod;  // fired before gameStartMethod
    GameOverDelegate gameOverMethod;
    StageClearDelegate stageClearMethod;
    TimeOverDelegate timeOverMethod;
    EventList InitializeLineEvent;  // a stroke begins
    StageSettings::StageClearType stageClearType =
        StageSettings::StageClearType::制限時間まで生き残る;
    float deathTime = 5;
    float currentTime = 0;
    Routine _corWaitTimeLimit;
    bool gameStartOnAwake = false;
    std::shared_ptr<const StageSettings> stageSettings;  // the table loaded at creation
    int32_t clearHeart = 0;
    Ref<GameObject> dotLine;
    Ref<GameObject> btnHintGreyOut;
    bool movieSaved = false;
    // The attempt now starting is a retry of the stage. Class-wide: it
    // survives the reload; kept in the run's state, and cleared whenever a
    // stage is left other than by the retry's own reload.
    static inline RunValue<GameManager, bool> retried;

    void GameStart();
    void GameOver(const std::string& message);
    void StageClear();
    Routine WaitSavingMovie(bool GameClear);
    void StopTimeLimit();
    void StartTimeLimit();

    // The attempt's recording and its copy to a numbered slot (capture/game_manager_capture.cpp).
    void OnRecordingStopped(const RecordedAttempt& attempt);
    int32_t GetMovieFileNum();
    Routine RecordingLocalSaveAsync(std::string fileName, RecordedAttempt attempt);
    // The cleared stage's screenshot.
    void Capture(std::string imageName);
    void Callback();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(ClassBuilder<GameManager>& c);

  private:
    int64_t _recordingId = 0;  // the recording this attempt started; 0: none
    Routine WaitTimeLImit();
    bool isInstance_ = false;  // not a duplicate on its way out
    void _LoadSetting();       // NOLINT(bugprone-reserved-identifier): the game's own name
};

}  // namespace pomki
