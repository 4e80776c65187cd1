#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/tracked.h"

namespace pomki {

// The button texts of the operating system's dialogs: the confirming and the
// cancelling button of a select dialog, and the one button of a message.
struct DialogLabels {
    std::string decide = "Yes";
    std::string cancel = "No";
    std::string close = "Close";
};

// One dialog waiting to be shown: a select dialog (two buttons) or a message
// (one). The answer goes to `onAnswer` (true: the confirming button; a
// message always answers true when closed) unless the owner is gone by then.
struct DialogRequest {
    enum class Kind { Select, Message };
    Kind kind = Kind::Select;
    std::string message;
    DialogLabels labels;  // as set when the dialog was asked for
    std::function<void(bool)> onAnswer;
    std::shared_ptr<Tracked*> owner;  // empty: no owner
    bool owned = false;

    bool ownerGone() const { return owned && (!owner || !*owner); }
};

// The native dialogs as game code calls them. A dialog asked for now is shown
// at the start of the next frame and its answer is reported then, on the main
// thread, through the callback; the game goes on meanwhile. With a window it
// is the system's message box; headless it is answered from the scripted
// answers (none left: the cancelling button, with a log line).
class NativeDialog {
  public:
    static void SetLabel(const std::string& decide, const std::string& cancel,
                         const std::string& close);
    static void ShowSelectDialog(const std::string& message, std::function<void(bool)> onAnswer,
                                 const Tracked* owner = nullptr);
    static void ShowDialog(const std::string& message, std::function<void()> onClose,
                           const Tracked* owner = nullptr);
};

}  // namespace pomki
