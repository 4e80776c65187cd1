/*
 * Drains the power gauge once per visit of the character, however many of its parts enter. Start
 * finds the gauge; the trigger callbacks keep inside_ as the set of parts present, and a drain
 * happens only when that set was empty before an entry.
 */
#include "gimmicks/enemies/stachoo_project.h"

#include <algorithm>

#include "platform/core/registry.h"

#include "core/tags.h"
#include "line/ui_power_ctrl.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/physics2d/collider2d.h"

namespace pomki {

POMKI_REGISTER(stachoo_project);

void stachoo_project::Describe(ClassBuilder<stachoo_project>& c) {
    c.Field("HPvalue", &stachoo_project::HPvalue).Field("_powCtrl", &stachoo_project::_powCtrl);
}

void stachoo_project::Start() {
    _powCtrl = World::Get().FindObjectOfType<UIPowerCtrl>();
}

// Prunes the list as well as counting it, so a call can change inside_.
int stachoo_project::partsInside() {
    // A part destroyed inside never reports leaving: it is no longer inside.
    std::erase_if(inside_, [](const Ref<Collider2D>& c) { return !c; });
    return static_cast<int>(inside_.size());
}

void stachoo_project::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject()->CompareTag(TagName::POMKI)) return;
    // Must be read before the part is added, or the zone would never count as empty. If A and B
    // enter, only A drains; if A leaves and returns while B stays, nothing more is lost.
    const bool wasOutside = partsInside() == 0;
    if (std::none_of(inside_.begin(), inside_.end(),
                     [&](const Ref<Collider2D>& c) { return c.get() == &other; }))
        inside_.push_back(&other);
    if (!wasOutside) return;  // another part of a character already inside
    UIPowerCtrl* gauge = _powCtrl.get();
    if (!gauge) return;
    gauge->SetValue(gauge->value - HPvalue);
    Log::Info(gameObject()->name());
}

void stachoo_project::OnTriggerExit2D(Collider2D& other) {
    std::erase_if(inside_, [&](const Ref<Collider2D>& c) { return !c || c.get() == &other; });
}

}  // namespace pomki
