#include "save/save_data_manager.h"

#include <vector>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/store/kv_store.h"

namespace pomki {
namespace {

KvStore& Store() {
    return World::Get().store();
}

int32_t IntOr(const char* key, int32_t absent) {
    return Store().GetInt(key).value_or(absent);
}

// Replaces a stored array of another length by a fresh one of `count` entries.
void ShapeInts(const char* key, int count) {
    if (static_cast<int>(Store().GetIntArray(key).size()) == count) return;
    std::vector<int32_t> fresh(count, 0);
    Store().SetIntArray(key, fresh);
}

void ShapeTexts(const char* key, int count) {
    if (static_cast<int>(Store().GetTextArray(key).size()) == count) return;
    std::vector<std::string> fresh(count);
    Store().SetTextArray(key, fresh);
}

bool StageInRange(int32_t stageNum, const char* op) {
    if (stageNum >= 0 && stageNum < SaveDataManager::kStageSlots) return true;
    Log::Warning(std::string(op) + ": no save slot for stage number " + std::to_string(stageNum));
    return false;
}

// Element of a movie's labels: 1 to 9 as stored data has them, 10 in the unused element 0.
int MovieElement(int32_t movieNum, const char* op) {
    if (movieNum >= 1 && movieNum <= SaveDataManager::kMovieSlots)
        return movieNum % SaveDataManager::kMovieSlots;
    Log::Warning(std::string(op) + ": no label slot for movie number " + std::to_string(movieNum));
    return -1;
}

void SetLabel(const char* key, int32_t movieNum, const std::string& text, const char* op) {
    ShapeTexts(key, SaveDataManager::kMovieSlots);
    int e = MovieElement(movieNum, op);
    if (e < 0) return;
    std::vector<std::string> labels = Store().GetTextArray(key);
    labels[e] = text;
    Store().SetTextArray(key, labels);
}

std::string GetLabel(const char* key, int32_t movieNum, const char* op) {
    ShapeTexts(key, SaveDataManager::kMovieSlots);
    int e = MovieElement(movieNum, op);
    if (e < 0) return {};
    return Store().GetTextArray(key)[e];
}

}  // namespace

void SaveDataManager::SetClearStage(int32_t stageNum) {
    if (IntOr(ClearStage, 0) < stageNum) Store().SetInt(ClearStage, stageNum);
}
int32_t SaveDataManager::GetClearStage() {
    return IntOr(ClearStage, 0);
}
void SaveDataManager::DebugSetClearStage(int32_t stageNum) {
    Store().SetInt(ClearStage, stageNum);
}
void SaveDataManager::SetCurrentClearStage(int32_t stageNum) {
    Store().SetInt(CurrentClearStage, stageNum);
}
int32_t SaveDataManager::GetCurrentClearStage() {
    return IntOr(CurrentClearStage, 0);
}

void SaveDataManager::PreSetGotSeedsInStage() {
    ShapeInts(GotSeedsInStage, kStageSlots);
}

void SaveDataManager::SetGotSeedsInStage(int32_t stageNum, int32_t seedsNum) {
    PreSetGotSeedsInStage();
    if (!StageInRange(stageNum, "SetGotSeedsInStage")) return;
    std::vector<int32_t> best = Store().GetIntArray(GotSeedsInStage);
    if (best[stageNum] >= seedsNum) return;
    best[stageNum] = seedsNum;
    Store().SetIntArray(GotSeedsInStage, best);
}

int32_t SaveDataManager::GetGotSeedsInStage(int32_t stageNum) {
    PreSetGotSeedsInStage();
    if (!StageInRange(stageNum, "GetGotSeedsInStage")) return 0;
    return Store().GetIntArray(GotSeedsInStage)[stageNum];
}

int32_t SaveDataManager::GetTotalSeeds() {
    // 32-bit signed sum as stored; wraps like the stored integers would.
    uint32_t sum = 0;
    for (int32_t v : Store().GetIntArray(GotSeedsInStage)) sum += static_cast<uint32_t>(v);
    return static_cast<int32_t>(sum);
}

void SaveDataManager::SetCurrentGotSeeds(int32_t seedsNum) {
    Store().SetInt(CurrentGotSeeds, seedsNum);
}
int32_t SaveDataManager::GetCurrentGotSeeds() {
    return IntOr(CurrentGotSeeds, 0);
}
void SaveDataManager::SetCurrentStage(int32_t stageNum) {
    Store().SetInt(CurrentStage, stageNum);
}
int32_t SaveDataManager::GetCurrentStage() {
    return IntOr(CurrentStage, 0);
}
void SaveDataManager::SetSavedMovieFileNum(int32_t num) {
    Store().SetInt(SavedMovieFileNum, num);
}
int32_t SaveDataManager::GetSavedMovieFileNum() {
    return IntOr(SavedMovieFileNum, 1);
}

void SaveDataManager::PreSetSavedMovieStageNames() {
    ShapeTexts(SavedMovieStageNames, kMovieSlots);
}
void SaveDataManager::SetSavedMovieStageNames(int32_t movieNum, const std::string& stageName) {
    SetLabel(SavedMovieStageNames, movieNum, stageName, "SetSavedMovieStageNames");
}
std::string SaveDataManager::GetSavedMovieStageNames(int32_t movieNum) {
    return GetLabel(SavedMovieStageNames, movieNum, "GetSavedMovieStageNames");
}
void SaveDataManager::PreSetSavedMovieDates() {
    ShapeTexts(SavedMovieDates, kMovieSlots);
}
void SaveDataManager::SetSavedMovieDates(int32_t movieNum, const std::string& date) {
    SetLabel(SavedMovieDates, movieNum, date, "SetSavedMovieDates");
}
std::string SaveDataManager::GetSavedMovieDates(int32_t movieNum) {
    return GetLabel(SavedMovieDates, movieNum, "GetSavedMovieDates");
}

void SaveDataManager::SetOnBGM(bool setting) {
    Store().SetBool(OnBGM, setting);
}
bool SaveDataManager::GetOnBGM() {
    return Store().GetBool(OnBGM, true);
}
void SaveDataManager::SetOnSFX(bool setting) {
    Store().SetBool(OnSFX, setting);
}
bool SaveDataManager::GetOnSFX() {
    return Store().GetBool(OnSFX, true);
}

void SaveDataManager::DeleteAll() {
    Store().DeleteAll();
}

}  // namespace pomki
