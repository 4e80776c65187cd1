/*
 * Runs one attempt at a stage, from the wake of its scene to the load of the next. Awake finds the
 * stage number and copies that stage's goal and limit out of the table; GameStart then moves the
 * state to Started, fires the start events and starts the time-limit routine. GameOver and
 * StageClear act only from Started, so the first of them to run decides the outcome. A loss loads
 * the same scene again, a clear saves progress and goes on to the result scene, and both start
 * WaitSavingMovie, which stops the recording.
 */
#include "core/game_manager.h"

#include "platform/core/registry.h"

#include "capture/recording_sdk.h"
#include "core/scene_names.h"
#include "core/tags.h"
#include "platform/core/time.h"
#include "platform/core/timer.h"
#include "platform/input/input.h"
#include "save/save_data_manager.h"
#include "save/save_transaction.h"
#include "sound/sound_manager.h"
#include "ui/ui_fader.h"
#include "ui/ui_manager.h"

namespace pomki {

POMKI_REGISTER(GameManager);

template <>
struct EnumNames<StageSettings::StageClearType> {
    static constexpr std::pair<const char*, StageSettings::StageClearType> values[] = {
        {"制限時間まで生き残る", StageSettings::StageClearType::制限時間まで生き残る},
        {"ひまわりの種集め", StageSettings::StageClearType::ひまわりの種集め},
        {"制限時間を過ぎると失敗", StageSettings::StageClearType::制限時間を過ぎると失敗}};
};

template <>
struct EnumNames<GameState> {
    static constexpr std::pair<const char*, GameState> values[] = {
        {"WaitLinePaint", GameState::WaitLinePaint},
        {"Started", GameState::Started},
        {"GameOver", GameState::GameOver},
        {"StageClear", GameState::StageClear}};
};

namespace {

UIFader* Fader() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->fader() : nullptr;
}

void Fade(bool out, float speed) {
    if (UIFader* fader = Fader()) out ? fader->FadeOut(speed) : fader->FadeIn(speed);
}

}  // namespace

void GameManager::Describe(ClassBuilder<GameManager>& c) {
    c.Field("gameState", &GameManager::gameState)
        .Field("InitializeLineEvent", &GameManager::InitializeLineEvent)
        .Field("stageClearType", &GameManager::stageClearType)
        .Field("deathTime", &GameManager::deathTime)
        .Field("currentTime", &GameManager::currentTime)
        .Field("gameStartOnAwake", &GameManager::gameStartOnAwake)
        .Field("clearHeart", &GameManager::clearHeart)
        .Field("dotLine", &GameManager::dotLine)
        .Field("btnHintGreyOut", &GameManager::btnHintGreyOut)
        .Field("movieSaved", &GameManager::movieSaved)
        .Method("GameStart", &GameManager::GameStart)
        .Method("GameOver", &GameManager::GameOver)
        .Method("StageClear", &GameManager::StageClear)
        .Method("StopTimeLimit", &GameManager::StopTimeLimit)
        .Method("StartTimeLimit", &GameManager::StartTimeLimit)
        .Method("Capture", &GameManager::Capture)
        .Method("Callback", &GameManager::Callback);
}

void GameManager::Awake() {
    // A duplicate leaves before it touches the tables, the save data or the recorder event;
    // CheckInstance has already had its object destroyed.
    if (!CheckInstance()) return;
    isInstance_ = true;
    Application::SetTargetFrameRate(60);
    stageSettings = StageSettings::LoadOrLog();
    std::shared_ptr<const SceneNameMapping> names = SceneNameMapping::LoadOrLog();
    // -1 covers both a name list that failed to load and a scene that is not in it; _LoadSetting
    // and StageClear test for it.
    _currentStage = names ? names->StageNumberOf(SceneManager::activeSceneName()) : -1;
    SaveDataManager::SetCurrentStage(_currentStage);

    if (GameObject* dot = GameObject::FindWithTag(TagName::DOT_LINE)) {
        dotLine = dot;
        dot->SetActive(false);
    }
    if (GameObject* grey = GameObject::Find("BtnHINT/GreyOut")) {
        btnHintGreyOut = grey;
        if (retried) grey->SetActive(false);
    }
    _LoadSetting();
    if (!retried) {
        if (GameObject* movie = GameObject::Find("Movie")) movie->SetActive(false);
    }
    _corWaitTimeLimit = WaitTimeLImit();
    // Owner-bound: a destroyed controller is dropped from the event by itself, and this one
    // registers once. Subscribed as the scene wakes, so that the stop of the attempt a reload
    // ended (delivered at the start of the next frame) finds this controller.
    RecordingSdk::recordingStopped().Add(
        this, [this](const RecordedAttempt& attempt) { OnRecordingStopped(attempt); });
}

void GameManager::_LoadSetting() {
    int stage = _currentStage;
    // Without a matching row the goal and limit stay as they are, by default survival and 5
    // seconds.
    if (stage < 0 || !stageSettings || stage >= static_cast<int>(stageSettings->param.size()))
        return;
    const StageSettings::Param& row = stageSettings->param[stage];
    stageClearType = row.GetClearType();
    deathTime = row.deathTime;
}

void GameManager::Start() {
    if (gameStartOnAwake) GameStart();
    Fade(false, 0.5f);
}

void GameManager::Update() {
    if (!Input::GetBackKeyDown()) return;
    Fade(true, 0.5f);
    Timer::After(gameObject(), 0.5f, [] { SceneManager::LoadScene(SceneName::HOME); });
}

// A duplicate's isInstance_ stays false, so its destruction cannot clear the flag while the real
// controller still needs it.
void GameManager::OnDestroy() {
    // Leaving the stage by any way but the retry's own reload (back key, home,
    // another stage): the next stage entered is not a retry.
    if (!isInstance_) return;
    if (World::Get().sceneBeingLoaded() != SceneManager::activeSceneName()) retried = false;
}

void GameManager::GameStart() {
    if (gameState != GameState::WaitLinePaint) return;
    // Game time is held at scale 0 until the listeners have run and the limit is started; an early
    // return added between here and the last line would leave the game frozen.
    Time::SetTimeScale(0);
    Log::Info("─────────開始─────────");
    if (RecordingSdk::IsReadyForRecording()) {
        _recordingId = RecordingSdk::StartRecording();
        movieSaved = false;
    }
    // Set before the events fire: a listener that calls StartTimeLimit or StageClear passes the
    // state check, and one that calls GameStart again is turned away.
    gameState = GameState::Started;
    pomkiStartMethod.Invoke();
    gameStartMethod.Invoke();
    StartRoutine(_corWaitTimeLimit);
    Time::SetTimeScale(1);
}

// The elapsed time lives in currentTime, and deathTime is read again on each pass. With a limit of
// 5 and steps of 0.5 the loop adds ten times, then ends because 5 < 5 is false. A limit of 0 or
// less is over at once.
Routine GameManager::WaitTimeLImit() {
    while (currentTime < deathTime) {
        currentTime += Time::deltaTime();
        co_await NextFrame();
    }
    // Listeners still see the state Started; should one of them end the stage, the call below
    // finds another state and does nothing.
    timeOverMethod.Invoke();
    if (stageClearType == StageSettings::StageClearType::制限時間まで生き残る) {
        StageClear();
    } else {
        GameOver("たいむおーばー");
    }
}

void GameManager::StopTimeLimit() {
    if (_corWaitTimeLimit.valid()) StopRoutine(_corWaitTimeLimit);
}

void GameManager::StartTimeLimit() {
    // A timed goal resumes the limit when the character leaves it; before
    // play (the character settling in its pose) the limit must not start.
    if (gameState != GameState::Started) return;
    if (_corWaitTimeLimit.valid()) StartRoutine(_corWaitTimeLimit);
}

void GameManager::GameOver(const std::string& message) {
    if (gameState != GameState::Started) return;
    Log::Info("─────────ゲームオーバー─────────");
    StartRoutine(WaitSavingMovie(false));
    retried = true;
    gameState = GameState::GameOver;
    gameOverMethod.Invoke(message);
    Fade(true, 3);
    // The timer's function keeps its own copy of the name, because this call has returned long
    // before the 3 seconds are up.
    std::string scene = SceneManager::activeSceneName();
    SceneManager::PrefetchScene(scene);
    Timer::After(gameObject(), 3, [scene] { SceneManager::LoadScene(scene); });
}

void GameManager::StageClear() {
    if (gameState != GameState::Started) return;
    Log::Info("──────────ステージクリア──────────");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayJingle("decision25");
    gameState = GameState::StageClear;
    SceneManager::PrefetchScene(SceneName::RESULT);  // opened two seconds from now
    StopTimeLimit();
    stageClearMethod.Invoke();

    int stage = _currentStage;
    std::shared_ptr<const SceneNameMapping> names = SceneNameMapping::LoadOrLog();
    bool listed = names && stage >= 0 && stage < static_cast<int>(names->sceneNames.size());
    // Started ahead of the list check, so that a scene outside the list still reaches the result
    // scene.
    StartRoutine(WaitSavingMovie(true));
    if (!listed) {
        // A scene outside the stage list has no screenshot name and no progress to keep.
        Log::Warning("stage clear in \"" + SceneManager::activeSceneName() +
                     "\", which is not in the scene-name list: no progress saved");
        return;
    }
    Capture(names->sceneNames[stage] + ".png");
    // Stage number 4 is stored as the stage just cleared, and 5 as the clear stage. clearHeart is
    // read after the clear listeners have run, so a change they make to it is saved. A failed
    // commit is only logged; the result scene opens all the same.
    SaveTransaction clear;
    SaveDataManager::SetCurrentClearStage(stage);
    SaveDataManager::SetClearStage(stage + 1);
    SaveDataManager::SetGotSeedsInStage(stage, clearHeart);
    SaveDataManager::SetCurrentGotSeeds(clearHeart);
    if (!clear.Commit())
        Log::Error("the clear of \"" + names->sceneNames[stage] + "\" could not be saved");
}

Routine GameManager::WaitSavingMovie(bool GameClear) {
    co_await WaitForSeconds(0.5f);
    if (RecordingSdk::IsRecording()) RecordingSdk::StopRecording();
    retried = false;
    Fade(true, 1);
    if (!movieSaved) co_await WaitForSeconds(0.5f);
    if (GameClear)
        Timer::After(gameObject(), 1, [] { SceneManager::LoadScene(SceneName::RESULT); });
}

}  // namespace pomki
