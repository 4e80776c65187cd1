#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/core/system.h"
#include "platform/native/native_dialog.h"

struct SDL_Window;

namespace pomki {

class World;

// The operating-system layer of a run: the native dialogs and whether a
// desktop is there to open a browser on. Made by the runner; tests add their
// own. Dialogs asked for during a frame are shown and answered at the start
// of the next one (BeginFrame), in the order asked.
class NativeSystem : public System {
  public:
    // `window` parents the message boxes; headless, dialogs take scripted answers.
    NativeSystem(bool headless, SDL_Window* window);

    static NativeSystem* Of(World* world);

    bool headless() const { return headless_; }

    void SetLabels(DialogLabels labels) { labels_ = std::move(labels); }
    const DialogLabels& labels() const { return labels_; }
    void Show(DialogRequest request);
    size_t pendingDialogs() const { return pending_.size(); }
    // Headless answers of select dialogs, used up in order (true: confirm).
    void ScriptAnswer(bool decide) { scripted_.push_back(decide); }
    size_t scriptedAnswersLeft() const { return scripted_.size(); }

    void BeginFrame() override;

  private:
    bool Present(const DialogRequest& request);
    bool PresentHeadless(const DialogRequest& request);
    bool PresentWindowed(const DialogRequest& request);

    bool headless_;
    SDL_Window* window_;
    DialogLabels labels_;
    std::vector<DialogRequest> pending_;
    std::deque<bool> scripted_;
};

}  // namespace pomki
