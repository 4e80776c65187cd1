// The stage controller's operations for the attempt's recording, its copy to a numbered slot
// of the data folder, and the cleared stage's screenshot.
#include <filesystem>
#include <memory>
#include <string>

#include "capture/movie_labels.h"
#include "capture/recording_local_save.h"
#include "capture/screenshot_captor.h"
#include "core/game_manager.h"
#include "core/stage_settings.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "save/save_data_manager.h"

namespace pomki {
namespace {

constexpr int32_t kLastMovieSlot = SaveDataManager::kMovieSlots;

std::string CurrentStageSceneName() {
    int stage = SaveDataManager::GetCurrentStage();
    std::shared_ptr<const SceneNameMapping> names = SceneNameMapping::LoadOrLog();
    if (!names || stage < 0 || stage >= static_cast<int>(names->sceneNames.size())) return "";
    return names->sceneNames[stage];
}

}  // namespace

int32_t GameManager::GetMovieFileNum() {
    int32_t stored = SaveDataManager::GetSavedMovieFileNum();
    int32_t slot = stored >= kLastMovieSlot || stored < 1 ? 1 : stored + 1;
    SaveDataManager::SetSavedMovieFileNum(slot);
    return slot;
}

// Reached by every controller alive when a recording stops, also the reloaded stage's after a
// retry: the movie is saved either way, but only the attempt that started it counts it saved.
void GameManager::OnRecordingStopped(const RecordedAttempt& attempt) {
    int32_t slot = GetMovieFileNum();
    SaveDataManager::SetSavedMovieDates(slot, MovieLabels::Date(MovieLabels::Now()));
    SaveDataManager::SetSavedMovieStageNames(slot, MovieLabels::StageName(CurrentStageSceneName()));
    // The copy runs on the recorder's worker: the frame loop never waits for the disk.
    StartRoutine(RecordingLocalSaveAsync(std::to_string(slot) + "-movie.mp4", attempt));
}

Routine GameManager::RecordingLocalSaveAsync(std::string fileName, RecordedAttempt attempt) {
    const std::string target =
        (std::filesystem::path(Application::persistentDataPath()) / fileName).string();
    co_await RecordingLocalSave::SaveToAsync(target, attempt);
    const bool saved = RecordingLocalSave::SavedPath() == target;
    if (saved) Log::Info("Video saved to " + RecordingLocalSave::SavedPath());
    if (attempt.id == _recordingId) movieSaved = saved;
}

void GameManager::Capture(std::string imageName) {
    StartRoutine(ScreenshotCaptor::Capture(std::move(imageName), [this] { Callback(); }));
}

void GameManager::Callback() {
    Log::Info("SS撮影完了");
}

}  // namespace pomki
