/*
 * Works out at the moment of the call which movie file is meant and passes its path on: first the
 * scene object holding the DisplayMovie, then the file name, then the full path under the
 * persistent data folder. A step that comes up empty logs and returns before the share service is
 * reached. The two references are looked up afresh on each call.
 */
#include "capture/share_controller.h"

#include <filesystem>

#include "platform/core/registry.h"

#include "capture/display_movie.h"
#include "capture/get_movie_file_path.h"
#include "capture/movie_objects.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/share/share_service.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace pomki {

POMKI_REGISTER(ShareController);

void ShareController::Describe(ClassBuilder<ShareController>& c) {
    c.Field("Result", &ShareController::Result)
        .Field("Image", &ShareController::Image)
        .Field("filePath", &ShareController::filePath)
        .Method("Share", &ShareController::Share);
}

void ShareController::Share() {
    GameObject* holder = GameObject::Find(MovieObject::MANAGER);
    // The panel is tried only when no manager object exists.
    if (!holder) holder = GameObject::Find(MovieObject::PANEL);
    movieObject = holder;
    displayMovie = holder ? holder->GetComponent<DisplayMovie>() : nullptr;
    if (!displayMovie) {
        Log::Info("nothing to share: no movie is shown here");
        return;
    }
    std::string name = displayMovie->onPlayingFileName;
    if (name.empty()) {
        GetMovieFilePath::MovieMap movies = GetMovieFilePath::GetMovieNamePathMapping();
        // The fallback relies on the mapping listing the newest movie first.
        if (!movies.empty()) name = movies.front().first;
    }
    if (name.empty()) {
        Log::Info("nothing to share: no movie is saved");
        return;
    }
    const std::filesystem::path path =
        std::filesystem::path(Application::persistentDataPath()) / name;
    ShareService::Share(kShareText, "", path);
}

}  // namespace pomki
