/*
 * Tells the player why the game cannot start: a log line, and for a windowed run an SDL error box.
 * The box can be shown before SDL's video is up; it is then started for the box alone and shut
 * down after it, so SDL is left as it was found.
 */
#include "platform/runner/start_failure.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/log/log.h"
#include "platform/runner/desktop_window.h"

namespace pomki {

void ReportStartFailure(const std::string& sentence, bool windowed, SDL_Window* window) {
    Log::Error("pomki: " + sentence);
    if (windowed) ShowStartFailureBox(sentence, window);
}

void ShowStartFailureBox(const std::string& sentence, SDL_Window* window) {
    const bool wasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    // A box needs a desktop; without one, probing SDL's drivers only adds noise to stderr.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable set to an empty string counts as missing. When video is already up, neither is
    // asked.
    if (!wasUp && !(x11 && *x11) && !(wayland && *wayland)) return;
    if (!wasUp && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;  // no display: stderr says it
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!DesktopWindow::IsInvisibleDriver(driver ? driver : "")) {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Pomki", sentence.c_str(), window) !=
            0) {
            Log::Info(std::string("no message box: ") + SDL_GetError());
        }
    }
    if (!wasUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace pomki
