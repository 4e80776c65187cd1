/*
 * Counts tagged objects in a trigger zone through `inside_list` and reports a stage clear to the
 * GameManager once enough are inside. Entering adds to `objList` and leaving removes from it, with
 * no waiting time.
 */
#include "goals/goal_point.h"

#include "platform/core/registry.h"

#include "core/game_manager.h"
#include "core/tags.h"
#include "goals/inside_list.h"
#include "platform/physics2d/collider2d.h"

namespace pomki {

POMKI_REGISTER(GoalPoint);

namespace {
// Parts of the character that must be inside at once.
constexpr int kPartsToClear = 4;
}  // namespace

void GoalPoint::Describe(ClassBuilder<GoalPoint>& c) {
    c.Field("objList", &GoalPoint::objList);
}

void GoalPoint::OnTriggerEnter2D(Collider2D& other) {
    GameObject* o = other.gameObject();
    // A part that is already listed stops here, so a second enter report for the same object
    // cannot raise the count towards kPartsToClear.
    if (!o->CompareTag(_tagPomki) || !inside_list::Add(objList, o)) return;
    if (static_cast<int>(objList.size()) < kPartsToClear) return;
    if (GameManager* gm = GameManager::Instance()) gm->StageClear();
}

void GoalPoint::OnTriggerExit2D(Collider2D& other) {
    GameObject* o = other.gameObject();
    if (o->CompareTag(TagName::POMKI)) inside_list::Remove(objList, o);
}

}  // namespace pomki
