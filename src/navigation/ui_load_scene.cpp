/*
 * Turns button operations into scene loads. The stage operations work on zero-based rows, taken
 * from the save data or from a shown number less one, and LoadRow checks them against the table
 * that Awake loads; LoadRowOrEnding adds the step past the last row. LoadNextStage and LoadStart
 * also compare hearts or seeds with the need of the row ahead. In this class only LoadScene
 * records the scene being left for the back key; the stage operations leave that record as it was.
 */
#include "navigation/ui_load_scene.h"

#include "platform/core/registry.h"

#include "capture/recording_sdk.h"
#include "core/build_settings.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "navigation/decimal_text.h"
#include "navigation/escape_manager.h"
#include "navigation/quit_confirmation.h"
#include "platform/content/load_error.h"
#include "platform/core/operation_call.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/native/system_browser.h"
#include "platform/ui/text.h"
#include "save/save_data_manager.h"

namespace pomki {

POMKI_REGISTER(UILoadScene);

void UILoadScene::Describe(ClassBuilder<UILoadScene>& c) {
    c.Method("LoadScene", &UILoadScene::LoadScene)
        .Method("LoadStage", &UILoadScene::LoadStage)
        .Method("LoadCurrentStage", &UILoadScene::LoadCurrentStage)
        .Method("LoadNextStage", &UILoadScene::LoadNextStage)
        .Method("LoadStart", &UILoadScene::LoadStart)
        .Method("QuitGame", &UILoadScene::QuitGame)
        .Method("PomkiTwitter", &UILoadScene::PomkiTwitter)
        .Method("DebugClear", &UILoadScene::DebugClear);
}

void UILoadScene::Awake() {
    stageSettings = StageSettings::LoadOrLog();
}

int UILoadScene::rowCount() const {
    // A null table counts as zero rows, so a range check against this also guards the dereference
    // of stageSettings that follows it.
    return stageSettings ? static_cast<int>(stageSettings->param.size()) : 0;
}

void UILoadScene::LoadScene(std::string sceneName) {
    // Recorded before the load is requested, while the active scene is still the one being left.
    EscapeManager::backSceneName = SceneManager::activeSceneName();
    if (RecordingSdk::IsRecording()) {
        // The stage's own end routine, run here: it ends with this scene, before its first wait.
        if (GameManager* gm = World::Get().FindObjectOfType<GameManager>())
            StartRoutine(gm->WaitSavingMovie(false));
    }
    SceneManager::LoadScene(std::move(sceneName));
}

void UILoadScene::LoadRow(int row, const char* operation) {
    // Negative rows are refused here too, so callers can pass a computed row without checking it
    // first.
    if (row >= 0 && row < rowCount()) {
        SceneManager::LoadScene(stageSettings->param[row].sceneName);
        return;
    }
    Log::Warning(std::string(operation) + ": no stage row " + std::to_string(row) +
                 " (the stage table has " + std::to_string(rowCount()) + " rows); staying on \"" +
                 SceneManager::activeSceneName() + "\"");
}

void UILoadScene::LoadRowOrEnding(int row, const char* operation) {
    // The null test matters for row 0: without a table rowCount() is also 0, and the row would
    // pass for the one after the last. LoadRow logs that case instead.
    if (!stageSettings || row != rowCount()) {
        LoadRow(row, operation);
        return;
    }
    if (SceneManager::activeSceneName() == SceneName::STAGE_ENDING) {
        Log::Warning(std::string(operation) + ": no stage after the last row " +
                     std::to_string(row - 1) + " and the ending is showing; staying");
        return;
    }
    SceneManager::LoadScene(SceneName::STAGE_ENDING);
}

void UILoadScene::LoadStage(int id) {
    // Shown number 18 loads row 17, while 0 becomes row -1, which LoadRow refuses.
    LoadRow(id - 1, "LoadStage");
}

void UILoadScene::LoadCurrentStage() {
    // The saved value is already a row, so unlike in LoadStage nothing is subtracted.
    LoadRow(SaveDataManager::GetCurrentStage(), "LoadCurrentStage");
}

std::vector<std::string> UILoadScene::LoadHeartsFromUI() {
    GameObject* counter = GameObject::Find("HeartCounterText");
    Text* text = counter ? counter->GetComponent<Text>() : nullptr;
    if (!text) {
        Log::Warning("no \"HeartCounterText\" label to read the hearts from");
        return {};
    }
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t slash = text->text.find('/', start);
        // For "18/20" the first pass takes 2 characters from 0 and the second starts at 3. There
        // slash is npos, and npos - start is still at least the length left, so substr takes the
        // rest. A text without a slash gives a single part.
        parts.push_back(text->text.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

void UILoadScene::LoadNextStage() {
    std::vector<std::string> hearts = LoadHeartsFromUI();
    // A missing label or a text without a slash gives fewer than two parts; both numbers then stay
    // empty and the check below stops the operation.
    std::optional<int> held = hearts.size() >= 2 ? ParseDecimal(hearts[0]) : std::nullopt;
    std::optional<int> needed = hearts.size() >= 2 ? ParseDecimal(hearts[1]) : std::nullopt;
    if (!held || !needed) {
        Log::Warning("LoadNextStage: the hearts counter does not read as held/needed; staying");
        return;
    }
    int current = SaveDataManager::GetCurrentStage();
    if (stageSettings && stageSettings->IsEndingRow(current)) {
        SceneManager::LoadScene(SceneName::HOME);
        return;
    }
    int next = current + 1;
    // The gate is the row being entered: the counter's own need is that of
    // ten stages past the progress, not of a stage being replayed.
    if (next >= 0 && next < rowCount()) needed = stageSettings->param[next].needHertNum;
    // Hearts count only on entering a row divisible by ten. From row 9 to row 10 with a need of
    // 20, holding 18 is refused; from row 3 to row 4 the load goes ahead whatever is held. For a
    // row outside the table the need read from the label stays in force.
    if (*held >= *needed || next % 10 != 0) {
        LoadRowOrEnding(next, "LoadNextStage");
        return;
    }
    // Leaving a group's tenth stage without the hearts for the next group.
    if (GameObject* result = GameObject::Find("ResultManager")) {
        CallOperation(*result, "ResultManager", "Heart_tarinai");
    } else {
        Log::Warning("no \"ResultManager\" object to tell that the hearts are not enough");
    }
    Log::Info("ハートが足りないよ！" + std::to_string(*held) + std::to_string(*needed));
}

void UILoadScene::LoadStart() {
    int total = SaveDataManager::GetTotalSeeds();
    // With no seeds the first stage is loaded by its scene name, so this path works even without a
    // stage table.
    if (total == 0) {
        SceneManager::LoadScene(SceneName::STAGE_1);
        return;
    }
    int last = SaveDataManager::GetCurrentClearStage();
    int next = last + 1;
    // If the last cleared row is 9, row 10 needs 20 and the total is 15, row 9 is loaded again.
    // Unlike the gate in LoadNextStage, this one applies to any row in the table, not just to
    // multiples of ten.
    if (next >= 0 && next < rowCount() && total < stageSettings->param[next].needHertNum) {
        LoadRow(last, "LoadStart");  // not enough hearts for the next one: replay the last
    } else {
        LoadRowOrEnding(next, "LoadStart");
    }
}

void UILoadScene::QuitGame() {
    AskToQuitGame();
}

void UILoadScene::PomkiTwitter() {
    try {
        // If loading the settings throws LoadError, the error is logged and no page is opened.
        SystemBrowser::OpenURL(BuildSettings::Load()->socialPageUrl);
    } catch (const LoadError& e) {
        Log::Error(e.what());
    }
}

void UILoadScene::DebugClear() {
    SaveDataManager::DeleteAll();
}

}  // namespace pomki
