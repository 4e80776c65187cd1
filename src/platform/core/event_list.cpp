/*
 * Runs an event list: first the authored calls, then the listeners added by code.
 */
#include "platform/core/event_list.h"

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pomki {

void EventList::Invoke(const Argument& value) {
    // Calls may add listeners or calls; run the ones present when invoked.
    size_t callCount = calls_.size();
    for (size_t i = 0; i < callCount && i < calls_.size(); ++i) {
        Call& call = calls_[i];
        // Argument, target and operation are held in locals, since the operation may add a call
        // and move the vector's storage.
        Argument arg = call.passValue ? value : call.argument;
        if (call.type == "GameObject") {
            if (GameObject* o = call.object.get()) o->SetActive(std::get<bool>(arg));
            continue;
        }
        Component* target = call.component.get();
        if (!target || !call.info) continue;
        const MethodInfo* info = call.info;
        info->call(*target, arg);
    }
    // Counted after the calls have run, so a listener one of them adds still runs this time.
    size_t listenerCount = listeners_.size();
    for (size_t i = 0; i < listenerCount && i < listeners_.size(); ++i) {
        auto listener = listeners_[i];
        listener();
    }
}

}  // namespace pomki
