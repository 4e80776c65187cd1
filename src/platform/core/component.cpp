/*
 * Passes a component's enable changes and routine requests on to the world, which acts on them.
 */
#include "platform/core/component.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace pomki {

Component::~Component() = default;

std::string_view Component::typeName() const {
    return classInfo().name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored before the world is told. Without an object in a scene, or once
    // destroyed, the component just keeps the flag.
    if (object_ && object_->scene() && !destroyed_) World::Get().OnComponentEnabledChanged(*this);
}

Routine Component::StartRoutine(Routine routine) {
    if (routine.valid()) World::Get().StartRoutine(*this, routine.state());
    return routine;
}

void Component::StopRoutine(const Routine& routine) {
    if (routine.valid()) World::Get().StopRoutine(routine.state());
}

void Component::StopAllRoutines() {
    World::Get().StopRoutinesOf(*this);
}

}  // namespace pomki
