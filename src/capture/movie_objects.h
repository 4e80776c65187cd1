#pragma once

namespace pomki {

// The objects of a scene that the movie list and the replay panel work with, by name.
struct MovieObject {
    static constexpr const char* PANEL = "Movie";                        // the video panel
    static constexpr const char* SURFACE = "Movie/RawImage";             // its picture
    static constexpr const char* WAITING_TEXT = "Movie/RawImage/Text";   // until a video starts
    static constexpr const char* BUTTON_CONTENT = "MovieButtonContent";  // the list's buttons
    static constexpr const char* BUTTON_TEXT = "Text";          // the label child of a list button
    static constexpr const char* MANAGER = "UIMovieManager";    // a panel's holder, where named so
    static constexpr const char* GAME_MANAGER = "GameManager";  // present in stage scenes only
};

}  // namespace pomki
