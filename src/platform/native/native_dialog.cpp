/*
 * Builds dialog requests and queues them with the current world's NativeSystem. Both Show
 * functions fill a DialogRequest and pass it to Ask, which adds the labels and the owner's token.
 */
#include "platform/native/native_dialog.h"

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/native/native_system.h"

namespace pomki {
namespace {

void Ask(DialogRequest request, const Tracked* owner) {
    NativeSystem* native = NativeSystem::Of(World::current());
    // Without a system the request is dropped and its callback never runs.
    if (!native) {
        Log::Warning("no native dialogs in this run: \"" + request.message + "\" not shown");
        return;
    }
    request.labels = native->labels();
    if (owner) {
        request.owner = owner->lifeToken();
        // Lets ownerGone() tell a request made without an owner from one whose owner has died.
        request.owned = true;
    }
    native->Show(std::move(request));
}

}  // namespace

void NativeDialog::SetLabel(const std::string& decide, const std::string& cancel,
                            const std::string& close) {
    NativeSystem* native = NativeSystem::Of(World::current());
    if (native) native->SetLabels({decide, cancel, close});
}

void NativeDialog::ShowSelectDialog(const std::string& message, std::function<void(bool)> onAnswer,
                                    const Tracked* owner) {
    DialogRequest r;
    r.kind = DialogRequest::Kind::Select;
    r.message = message;
    r.onAnswer = std::move(onAnswer);
    Ask(std::move(r), owner);
}

void NativeDialog::ShowDialog(const std::string& message, std::function<void()> onClose,
                              const Tracked* owner) {
    DialogRequest r;
    r.kind = DialogRequest::Kind::Message;
    r.message = message;
    // An empty onClose leaves onAnswer empty too; wrapped, it would throw std::bad_function_call
    // when called.
    if (onClose) r.onAnswer = [onClose = std::move(onClose)](bool) { onClose(); };
    Ask(std::move(r), owner);
}

}  // namespace pomki
