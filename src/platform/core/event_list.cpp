#include "platform/core/event_list.h"

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace pomki {

void EventList::Invoke() {
    // Calls may add listeners or calls; run the ones present when invoked.
    size_t callCount = calls_.size();
    for (size_t i = 0; i < callCount && i < calls_.size(); ++i) {
        Call& call = calls_[i];
        if (call.type == "GameObject") {
            if (GameObject* o = call.object.get()) o->SetActive(std::get<bool>(call.argument));
            continue;
        }
        Component* target = call.component.get();
        if (!target || !call.info) continue;
        const MethodInfo* info = call.info;
        Argument arg = call.argument;
        info->call(*target, arg);
    }
    size_t listenerCount = listeners_.size();
    for (size_t i = 0; i < listenerCount && i < listeners_.size(); ++i) {
        auto listener = listeners_[i];
        listener();
    }
}

}  // namespace pomki
