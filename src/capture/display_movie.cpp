/*
 * Finds the saved movies, fills the list's buttons and runs playback as a routine across frames.
 * Awake takes the file list, Start shapes the surface and either hides it or starts ShowWhenSaved,
 * which waits for a running save, fills the buttons when there is no stage controller and asks for
 * the newest movie. That request and every button tap go through PlayVideo, which stops the
 * previous routine and starts playVideo. The counter playback_ tells a resumed routine whether the
 * player is still its own.
 */
#include "capture/display_movie.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/registry.h"

#include "capture/movie_objects.h"
#include "capture/recording_local_save.h"
#include "capture/recording_sdk.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "platform/camera/camera.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/engine_audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/video/video_player.h"
#include "save/save_data_manager.h"

namespace pomki {

POMKI_REGISTER(DisplayMovie);

void DisplayMovie::Describe(ClassBuilder<DisplayMovie>& c) {
    c.ReadOnly("onPlayingFileName", &DisplayMovie::playingFileName)
        .Method("PlayVideo", &DisplayMovie::PlayVideo)
        .Method("CloseMovieFrame", &DisplayMovie::CloseMovieFrame);
}

void DisplayMovie::Awake() {
    // A snapshot of the folder, not a live view: a movie saved after this appears only when the
    // mapping is read again, as ShowWhenSaved does after a wait.
    fileNamePathMapping = GetMovieFilePath::GetMovieNamePathMapping();
}

// The surface takes the screen's shape at its authored width; its anchors are authored
// together, so the width is its size.
void DisplayMovie::FitSurface(GameObject& surface) {
    RectTransform* rect = surface.GetComponent<RectTransform>();
    if (!rect) return;
    // Worked in double so the ratio keeps its fraction: a surface 540 wide on a 1080 by 1920
    // screen becomes 540 * 1920 / 1080 = 960 high.
    const double aspect = static_cast<double>(Screen::height()) / Screen::width();
    const auto height = static_cast<float>(rect->sizeDelta.x * aspect);
    rect->sizeDelta.y = height;
    // Outside the result screen the replay hangs just below its anchor.
    if (SceneManager::activeSceneName() != SceneName::RESULT)
        surface.transform().SetLocalPosition(Vector3(0, -height, 0));
}

void DisplayMovie::Start() {
    GameObject* surface = GameObject::Find(MovieObject::SURFACE);
    // Without a surface nothing is started, neither the list nor a playback.
    if (!surface) return;
    FitSurface(*surface);
    image = surface->GetComponent<RawImage>();
    GameObject* controller = GameObject::Find(MovieObject::GAME_MANAGER);
    gameManager = controller;
    // A stage entered for the first time has no attempt to replay, so its surface is hidden and no
    // routine starts.
    if (controller && !GameManager::retried) {
        surface->SetActive(false);
        return;
    }
    // The list is wanted exactly where no controller was found; after a retry only the replay
    // runs.
    StartRoutine(ShowWhenSaved(!controller));
}

// The attempt that just ended (the one a retry replays, the clear before the result screen)
// may still be on its way to the data folder: the list waits for it, so the newest movie is
// that attempt's and not the one before. Nothing pending, nothing waits.
Routine DisplayMovie::ShowWhenSaved(bool withList) {
    double waited = 0;
    // The time is added after each resumed frame, so waited stays 0 when no save was in flight. A
    // save that takes longer than kSaveWait is no longer waited for.
    for (; waited < kSaveWait && SaveInFlight(); waited += Time::unscaledDeltaTime())
        co_await NextFrame();
    // A wait means the mapping from Awake may lack the new movie. It must be read before the list
    // is built and before the newest is picked.
    if (waited > 0) fileNamePathMapping = GetMovieFilePath::GetMovieNamePathMapping();
    if (withList) DisplayMovieList();
    // The empty name stands for the newest movie, which playVideo resolves from the mapping.
    PlayVideo("");
}

// Either condition alone is reason to wait: the recorder is still at work on a stopped recording,
// or the copy to the data folder has not reported its end.
bool DisplayMovie::SaveInFlight() {
    return RecordingSdk::IsFinishing() || RecordingLocalSave::IsBusy();
}

void DisplayMovie::DisplayMovieList() {
    GameObject* content = GameObject::Find(MovieObject::BUTTON_CONTENT);
    if (!content) return;
    Transform& buttons = content->transform();
    // Limits both the filling and the hiding below. With 12 children and 3 movies the first 3 are
    // labelled, the next 7 hidden and the last 2 left as they are.
    const int slots = std::min(kMaxButtons, buttons.childCount());
    int shown = 0;
    for (const auto& [fileName, address] : fileNamePathMapping) {
        if (shown >= slots) break;
        GameObject* button = buttons.GetChild(shown)->gameObject();
        ++shown;
        const int slot = GetMovieFilePath::SlotOf(fileName).value_or(0);
        if (Transform* label = button->transform().Find(MovieObject::BUTTON_TEXT)) {
            if (Text* text = label->gameObject()->GetComponent<Text>()) {
                // The label is appended to the text the button already has, and a listener is
                // added below, so a second call on the same buttons would double both.
                text->SetText(text->text + SaveDataManager::GetSavedMovieStageNames(slot) + "\n" +
                              SaveDataManager::GetSavedMovieDates(slot));
            }
        }
        if (Button* click = button->GetComponent<Button>()) {
            // The listener keeps its own copy of the name, so it does not depend on the mapping
            // staying unchanged, and a tracked reference, so a tap after the component is gone
            // does nothing.
            click->onClick.AddListener([self = Ref<DisplayMovie>(this), name = fileName] {
                if (DisplayMovie* list = self.get()) list->PlayVideo(name);
            });
        }
    }
    for (int i = shown; i < slots; ++i) buttons.GetChild(i)->gameObject()->SetActive(false);
}

void DisplayMovie::PlayVideo(const std::string& fileName) {
    // Stopping the old routine is the first guard against two playbacks; the request number in
    // playVideo is the second.
    if (playing_.valid()) StopRoutine(playing_);
    playing_ = StartRoutine(playVideo(fileName));
}

Routine DisplayMovie::playVideo(std::string fileName) {
    // Taken before the first wait. Each later resume compares it with playback_, and a routine
    // that finds a newer number returns at once, skipping the cleanup at the end.
    const uint64_t request = ++playback_;
    auto replaced = [this, request] { return request != playback_; };
    VideoPlayer* player = gameObject()->GetComponent<VideoPlayer>();
    if (!player) player = gameObject()->AddComponent<VideoPlayer>();
    videoPlayer = player;
    player->playOnAwake = false;
    player->source = VideoPlayer::Source::VideoClip;
    if (fileName.empty()) {
        if (fileNamePathMapping.empty()) {
            Log::Info("no saved movie to play");
            co_return;
        }
        // The mapping is sorted newest first, so its front is the latest attempt.
        fileName = fileNamePathMapping.front().first;
    }
    Log::Info(fileName);
    onPlayingFileName = fileName;

    player->source = VideoPlayer::Source::Url;
    player->url = (std::filesystem::path(Application::persistentDataPath()) / fileName).string();
    player->audioOutputMode = VideoPlayer::AudioOutputMode::AudioSource;
    engine::AudioSource* sound = gameObject()->GetComponent<engine::AudioSource>();
    if (!sound) sound = gameObject()->AddComponent<engine::AudioSource>();
    player->SetTargetAudioSource(sound);
    player->Prepare();

    // Checks up to 6 times, one scaled second apart, then goes on to Play even if the player is
    // still unprepared. The tracked reference is tested again each time because the component can
    // disappear during a wait.
    for (int waits = 0; waits < kPrepareWaits && videoPlayer && !videoPlayer->isPrepared();
         ++waits) {
        co_await WaitForSeconds(kPrepareWait);
        if (replaced()) co_return;
    }
    if (!videoPlayer) co_return;
    // A lookup that finds nothing leaves the earlier reference in place, so a label found by a
    // previous playback can still be shown again at the end.
    if (GameObject* waiting = GameObject::Find(MovieObject::WAITING_TEXT)) waitingText_ = waiting;
    if (waitingText_) waitingText_->SetActive(false);
    if (image) image->SetTexture(videoPlayer->texture());
    videoPlayer->Play();
    // Reached only by the current request. The loop ends when the movie stops or the player is
    // gone, and only then are the clip and the picture cleared.
    while (videoPlayer && videoPlayer->isPlaying()) {
        co_await NextFrame();
        if (replaced()) co_return;
    }
    if (videoPlayer) videoPlayer->ClearClip();
    if (image) image->SetTexture(nullptr);
    // The panel does not stay an empty frame: its label comes back until the next movie.
    if (waitingText_) waitingText_->SetActive(true);
}

void DisplayMovie::CloseMovieFrame() {
    if (GameObject* panel = GameObject::Find(MovieObject::PANEL)) panel->SetActive(false);
}

}  // namespace pomki
