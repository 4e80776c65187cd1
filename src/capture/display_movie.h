#pragma once

#include <cstdint>
#include <string>

#include "capture/get_movie_file_path.h"
#include "platform/core/component.h"
#include "platform/core/registry_fwd.h"
#include "platform/core/routine.h"
#include "platform/core/tracked.h"

namespace pomki {

class RawImage;
class VideoPlayer;

// The saved attempts on screen: in a scene without a stage controller (the result screen) the
// list of up to ten buttons, newest first, labelled with stage and date, the newest playing at
// once and a tap playing another; in a stage entered by a retry the newest movie, the attempt
// before, played as a replay in the panel until the next stroke removes it.
//
// One player, one playback: a new request takes the player over, and a routine whose request
// has been replaced ends without touching the player or the picture, so an older playback can
// never clear the newer one's picture.
class DisplayMovie : public Component {
    POMKI_COMPONENT(DisplayMovie, Component)
  public:
    static constexpr int kMaxButtons = 10;
    // Seconds of scaled time between checks whether the movie is prepared, and how many.
    static constexpr float kPrepareWait = 1.0f;
    static constexpr int kPrepareWaits = 6;
    // Unscaled seconds the list waits at most for the attempt that just ended to be saved.
    static constexpr double kSaveWait = 3.0;

    GetMovieFilePath::MovieMap fileNamePathMapping;
    Ref<RawImage> image;
    Ref<VideoPlayer> videoPlayer;
    Ref<GameObject> gameManager;
    std::string onPlayingFileName;

    void DisplayMovieList();
    Routine playVideo(std::string fileName);
    void PlayVideo(const std::string& fileName);
    void CloseMovieFrame();

    const std::string& playingFileName() const { return onPlayingFileName; }

    void Awake() override;
    void Start() override;

    static void Describe(ClassBuilder<DisplayMovie>& c);

  private:
    void FitSurface(GameObject& surface);
    Routine ShowWhenSaved(bool withList);
    static bool SaveInFlight();

    Ref<GameObject> waitingText_;  // "Movie/RawImage/Text", once found
    uint64_t playback_ = 0;        // grows with every request: the newest owns the player
    Routine playing_;
};

}  // namespace pomki
