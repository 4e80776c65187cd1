/*
 * Queues native dialogs and answers them one after another at the start of a frame. Show appends
 * to pending_, BeginFrame takes the whole queue, and Present chooses between a real message box
 * and a headless answer. The registration creates the system from the run's options, and Of finds
 * it again in a world.
 */
#include "platform/native/native_system.h"

#include "platform/core/registry.h"

#include <SDL.h>

#include "platform/core/system_registry.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/runner/desktop_window.h"

namespace pomki {
namespace {

// Ahead of the UI's event system, so an answer is in before the frame's taps.
POMKI_REGISTER_SYSTEM(NativeSystem, 40, [](World&, const PlatformOptions& options) {
    SDL_Window* window = options.window ? options.window->sdlWindow() : nullptr;
    return std::make_unique<NativeSystem>(options.headless, window);
});

std::string Describe(const DialogRequest& r) {
    std::string buttons = r.kind == DialogRequest::Kind::Select
                              ? r.labels.decide + " / " + r.labels.cancel
                              : r.labels.close;
    return "dialog \"" + r.message + "\" [" + buttons + "]";
}

}  // namespace

NativeSystem::NativeSystem(bool headless, SDL_Window* window)
    : headless_(headless), window_(window) {}

NativeSystem* NativeSystem::Of(World* world) {
    return world ? world->GetSystem<NativeSystem>() : nullptr;
}

void NativeSystem::Show(DialogRequest request) {
    pending_.push_back(std::move(request));
}

void NativeSystem::BeginFrame() {
    // Dialogs asked for by the callbacks below wait for the next frame.
    std::vector<DialogRequest> due;
    // The swap empties pending_ first, so a callback that calls Show does not grow the vector
    // being looped over.
    due.swap(pending_);
    for (const DialogRequest& request : due) {
        // Checked before Present, so a gone owner's dialog is not shown and uses up no scripted
        // answer.
        if (request.ownerGone()) continue;
        bool decided = Present(request);
        // The owner may have gone while a window's dialog was open.
        if (request.onAnswer && !request.ownerGone()) request.onAnswer(decided);
    }
}

bool NativeSystem::Present(const DialogRequest& request) {
    return headless_ || !window_ ? PresentHeadless(request) : PresentWindowed(request);
}

bool NativeSystem::PresentHeadless(const DialogRequest& request) {
    // Messages return before scripted_ is touched. With the single scripted answer false, a
    // message followed by a select dialog gives true, then false.
    if (request.kind == DialogRequest::Kind::Message) {
        Log::Info(Describe(request) + ": " + request.labels.close);
        return true;
    }
    if (scripted_.empty()) {
        Log::Info(Describe(request) + ": no scripted answer, " + request.labels.cancel);
        return false;
    }
    bool decided = scripted_.front();
    scripted_.pop_front();
    Log::Info(Describe(request) + ": " + (decided ? request.labels.decide : request.labels.cancel) +
              " (scripted)");
    return decided;
}

bool NativeSystem::PresentWindowed(const DialogRequest& request) {
    // Button ids: 1 confirms, 0 cancels; closing the box without a button cancels.
    std::vector<SDL_MessageBoxButtonData> buttons;
    // The buttons borrow their text from request.labels through c_str(), so the request must stay
    // unchanged until SDL_ShowMessageBox returns.
    if (request.kind == DialogRequest::Kind::Select) {
        buttons.push_back(
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, request.labels.cancel.c_str()});
        buttons.push_back(
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, request.labels.decide.c_str()});
    } else {
        buttons.push_back(
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1,
             request.labels.close.c_str()});
    }
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.window = window_;
    data.title = SDL_GetWindowTitle(window_);
    data.message = request.message.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    // Taken after the last push_back, since growing the vector can move its array.
    data.buttons = buttons.data();
    // Matches neither button id, so a select dialog counts as confirmed only if SDL reports 1.
    int pressed = -1;
    const bool message = request.kind == DialogRequest::Kind::Message;
    // A failed box still yields an answer, so the callback is not left waiting: a message counts
    // as closed, a select dialog as cancelled.
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        Log::Warning(Describe(request) + " could not be shown (" + SDL_GetError() +
                     "): " + (message ? request.labels.close : request.labels.cancel));
        return message;
    }
    return message || pressed == 1;
}

}  // namespace pomki
