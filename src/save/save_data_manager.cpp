/*
 * Maps progress, hearts, movie labels and sound switches to keys in the world's store. Single
 * values are read and written directly. Changing an array element takes three steps: fetch the
 * array in its expected length, change the local copy, write the whole array back. Hearts are
 * checked when read, so a damaged entry counts as 0 but stays stored until something overwrites
 * it.
 */
#include "save/save_data_manager.h"

#include <vector>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/store/kv_store.h"

namespace pomki {
namespace {

// Looked up on each call, so no reference is kept across a change of world.
KvStore& Store() {
    return World::Get().store();
}

int32_t IntOr(const char* key, int32_t absent) {
    return Store().GetInt(key).value_or(absent);
}

// The array under `key` in its shape of `count` entries: as stored when it has
// that length, else a fresh one written in its place. Empty when that write
// failed (the store logged why and still holds what it held): callers then
// read the absent value and write nothing.
std::vector<int32_t> ShapedInts(const char* key, int count) {
    // An empty array and one of the wrong length are treated alike: 40 entries where 100 are
    // expected become 100 zeros, and the 40 values are not carried over. A getter that comes
    // through here can therefore write to the store.
    std::vector<int32_t> values = Store().GetIntArray(key);
    if (static_cast<int>(values.size()) == count) return values;
    std::vector<int32_t> fresh(count, 0);
    if (!Store().SetIntArray(key, fresh)) return {};
    return fresh;
}

// Works as ShapedInts does, with empty strings as the fresh entries.
std::vector<std::string> ShapedTexts(const char* key, int count) {
    std::vector<std::string> values = Store().GetTextArray(key);
    if (static_cast<int>(values.size()) == count) return values;
    std::vector<std::string> fresh(count);
    if (!Store().SetTextArray(key, fresh)) return {};
    return fresh;
}

// Hearts are 0 (not cleared) to 3. Anything else is a damaged value (one
// flipped bit made two billion hearts): it reads as 0, so it neither opens
// groups nor keeps a later clear from raising it.
constexpr int32_t kMaxHearts = 3;
// The index serves only the log text: 7 gives "GotSeedsInStage[7]", and a negative one, used for a
// value outside an array, gives the key alone.
int32_t CheckedHearts(int32_t stored, const char* key, int index) {
    if (stored >= 0 && stored <= kMaxHearts) return stored;
    std::string where(key);
    if (index >= 0) {
        where += '[';
        where += std::to_string(index);
        where += ']';
    }
    Log::Warning(where + " holds " + std::to_string(stored) + " hearts, outside 0 to 3: read as 0");
    return 0;
}

// Callers use stageNum as an array index only after this returns true; op names the calling method
// in the log.
bool StageInRange(int32_t stageNum, const char* op) {
    if (stageNum >= 0 && stageNum < SaveDataManager::kStageSlots) return true;
    Log::Warning(std::string(op) + ": no save slot for stage number " + std::to_string(stageNum));
    return false;
}

// Element of a movie's labels: 1 to 9 as stored data has them, 10 in the unused element 0.
int MovieElement(int32_t movieNum, const char* op) {
    // The remainder sends 10 to element 0 and leaves 1 to 9 as they are. The range test must come
    // first, or movie 0 would share element 0 with movie 10.
    if (movieNum >= 1 && movieNum <= SaveDataManager::kMovieSlots)
        return movieNum % SaveDataManager::kMovieSlots;
    Log::Warning(std::string(op) + ": no label slot for movie number " + std::to_string(movieNum));
    return -1;
}

void SetLabel(const char* key, int32_t movieNum, const std::string& text, const char* op) {
    std::vector<std::string> labels = ShapedTexts(key, SaveDataManager::kMovieSlots);
    int e = MovieElement(movieNum, op);
    // labels is empty only when a fresh array could not be written. Both tests guard the index
    // below.
    if (e < 0 || labels.empty()) return;
    labels[e] = text;
    Store().SetTextArray(key, labels);
}

std::string GetLabel(const char* key, int32_t movieNum, const char* op) {
    std::vector<std::string> labels = ShapedTexts(key, SaveDataManager::kMovieSlots);
    int e = MovieElement(movieNum, op);
    // The caller gets the same empty string for a bad number, a failed write and a label that was
    // never set.
    if (e < 0 || labels.empty()) return {};
    return labels[e];
}

}  // namespace

void SaveDataManager::SetClearStage(int32_t stageNum) {
    // An absent value counts as 0, so passing stage 0 writes nothing on a fresh store.
    if (IntOr(ClearStage, 0) < stageNum) Store().SetInt(ClearStage, stageNum);
}
int32_t SaveDataManager::GetClearStage() {
    return IntOr(ClearStage, 0);
}
// Writes without comparing, so unlike SetClearStage it can also lower the progress.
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
    // Called for its side effect alone: an array that already has the right length is left
    // untouched.
    ShapedInts(GotSeedsInStage, kStageSlots);
}

void SaveDataManager::SetGotSeedsInStage(int32_t stageNum, int32_t seedsNum) {
    std::vector<int32_t> best = ShapedInts(GotSeedsInStage, kStageSlots);
    // An empty array means the reshaping write failed; indexing it would run out of bounds.
    if (!StageInRange(stageNum, "SetGotSeedsInStage") || best.empty()) return;
    // The checked value is compared, not the raw one: a stored 2000000 reads as 0, so a clear with
    // 2 hearts replaces it.
    if (CheckedHearts(best[stageNum], GotSeedsInStage, stageNum) >= seedsNum) return;
    best[stageNum] = seedsNum;
    Store().SetIntArray(GotSeedsInStage, best);
}

int32_t SaveDataManager::GetGotSeedsInStage(int32_t stageNum) {
    std::vector<int32_t> best = ShapedInts(GotSeedsInStage, kStageSlots);
    if (!StageInRange(stageNum, "GetGotSeedsInStage") || best.empty()) return 0;
    return CheckedHearts(best[stageNum], GotSeedsInStage, stageNum);
}

int32_t SaveDataManager::GetTotalSeeds() {
    // The array as stored, any length; each entry checked, so the sum stays small.
    const std::vector<int32_t> best = Store().GetIntArray(GotSeedsInStage);
    // A stored {3, 2, -1} sums to 5, with the -1 logged and counted as 0. Adding raw entries could
    // overflow int32_t.
    int32_t sum = 0;
    for (size_t i = 0; i < best.size(); ++i)
        sum += CheckedHearts(best[i], GotSeedsInStage, static_cast<int>(i));
    return sum;
}

void SaveDataManager::SetCurrentGotSeeds(int32_t seedsNum) {
    Store().SetInt(CurrentGotSeeds, seedsNum);
}
int32_t SaveDataManager::GetCurrentGotSeeds() {
    // The -1 marks a single value, so a warning names the key without an index.
    return CheckedHearts(IntOr(CurrentGotSeeds, 0), CurrentGotSeeds, -1);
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
    // With nothing stored this reads as 1, while the other plain numbers here read as 0.
    return IntOr(SavedMovieFileNum, 1);
}

void SaveDataManager::PreSetSavedMovieStageNames() {
    // Makes sure the ten-entry array exists; labels already stored in that shape are kept.
    ShapedTexts(SavedMovieStageNames, kMovieSlots);
}
void SaveDataManager::SetSavedMovieStageNames(int32_t movieNum, const std::string& stageName) {
    SetLabel(SavedMovieStageNames, movieNum, stageName, "SetSavedMovieStageNames");
}
std::string SaveDataManager::GetSavedMovieStageNames(int32_t movieNum) {
    return GetLabel(SavedMovieStageNames, movieNum, "GetSavedMovieStageNames");
}
void SaveDataManager::PreSetSavedMovieDates() {
    ShapedTexts(SavedMovieDates, kMovieSlots);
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
    // Music counts as on until a setting has been stored; GetOnSFX does the same for effects.
    return Store().GetBool(OnBGM, true);
}
void SaveDataManager::SetOnSFX(bool setting) {
    Store().SetBool(OnSFX, setting);
}
bool SaveDataManager::GetOnSFX() {
    return Store().GetBool(OnSFX, true);
}

void SaveDataManager::DeleteAll() {
    // Afterwards the getters give their absent values: stage 0, no hearts, movie file number 1,
    // empty labels and both sound switches on.
    Store().DeleteAll();
}

}  // namespace pomki
