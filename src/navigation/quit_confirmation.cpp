#include "navigation/quit_confirmation.h"

#include "platform/core/time.h"
#include "platform/native/native_dialog.h"

namespace pomki {

void AskToQuitGame() {
    NativeDialog::SetLabel("Yes", "No", "Close");
    // No owner: the answer quits even if the asking screen has been left meanwhile.
    NativeDialog::ShowSelectDialog("ゲームを終了しますか？", [](bool yes) {
        if (yes) Application::Quit();
    });
}

}  // namespace pomki
