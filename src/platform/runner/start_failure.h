#pragma once

#include <string>

struct SDL_Window;

namespace pomki {

// Why the game cannot start, told to the player in one plain sentence: on standard error (and
// in the log file), and, for the windowed game, in a message box too when there is a display to
// show one on (over `window` when it is open). Never a box on an invisible driver: no one could
// close it.
void ReportStartFailure(const std::string& sentence, bool windowed, SDL_Window* window = nullptr);

// Only the message box, for a sentence already on standard error.
void ShowStartFailureBox(const std::string& sentence, SDL_Window* window = nullptr);

}  // namespace pomki
