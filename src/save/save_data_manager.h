#pragma once

#include <cstdint>
#include <string>

namespace pomki {

// The one place the game keeps progress, hearts per stage, the saved-movie
// labels and the sound switches between runs. No state of its own: every call
// reads or writes the world's persistent store at once.
//
// Stage numbers index a 100-entry array (0 to 99); movie numbers are 1 to 10.
// Movie 1 to 9 keep their labels in elements 1 to 9 of the two ten-entry
// arrays; movie 10 keeps them in element 0, which nothing else uses. A number
// outside these ranges reads as the absent value and writes nothing.
class SaveDataManager {
  public:
    static constexpr const char* ClearStage = "ClearStage";
    static constexpr const char* CurrentClearStage = "CurrentClearStage";
    static constexpr const char* GotSeedsInStage = "GotSeedsInStage";
    static constexpr const char* CurrentGotSeeds = "CurrentGotSeeds";
    static constexpr const char* CurrentStage = "CurrentStage";
    static constexpr const char* SavedMovieFileNum = "SavedMovieFileNum";
    static constexpr const char* SavedMovieStageNames = "SavedMovieStageNames";
    static constexpr const char* SavedMovieDates = "SavedMovieDates";
    static constexpr const char* OnBGM = "OnBGM";
    static constexpr const char* OnSFX = "OnSFX";

    static constexpr int kStageSlots = 100;
    static constexpr int kMovieSlots = 10;

    // Progress only rises: written when the stored value is strictly less.
    static void SetClearStage(int32_t stageNum);
    static int32_t GetClearStage();
    static void DebugSetClearStage(int32_t stageNum);
    static void SetCurrentClearStage(int32_t stageNum);
    static int32_t GetCurrentClearStage();

    static void PreSetGotSeedsInStage();
    // Raises the stage's best hearts; an equal or lower count writes nothing.
    static void SetGotSeedsInStage(int32_t stageNum, int32_t seedsNum);
    static int32_t GetGotSeedsInStage(int32_t stageNum);
    // The sum of the array as stored (no shape guarantee): 0 on a fresh store.
    static int32_t GetTotalSeeds();
    static void SetCurrentGotSeeds(int32_t seedsNum);
    static int32_t GetCurrentGotSeeds();

    static void SetCurrentStage(int32_t stageNum);
    static int32_t GetCurrentStage();

    static void SetSavedMovieFileNum(int32_t num);
    static int32_t GetSavedMovieFileNum();
    static void PreSetSavedMovieStageNames();
    static void SetSavedMovieStageNames(int32_t movieNum, const std::string& stageName);
    static std::string GetSavedMovieStageNames(int32_t movieNum);
    static void PreSetSavedMovieDates();
    static void SetSavedMovieDates(int32_t movieNum, const std::string& date);
    static std::string GetSavedMovieDates(int32_t movieNum);

    static void SetOnBGM(bool setting);
    static bool GetOnBGM();
    static void SetOnSFX(bool setting);
    static bool GetOnSFX();

    // Erases every entry of the store, also keys this class does not own.
    static void DeleteAll();
};

}  // namespace pomki
