#pragma once

namespace pomki {

// Asks "ゲームを終了しますか？" in the native select dialog (buttons "Yes" and
// "No"; "Close" for plain messages) and quits the application on "Yes". The
// answer comes later; the game goes on meanwhile, and any other answer keeps
// it running.
void AskToQuitGame();

}  // namespace pomki
