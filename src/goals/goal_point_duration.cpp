/*
 * Runs a timed goal on top of a list of the parts inside. Each newly listed part calls PomkiEnter,
 * which starts the WaitStable routine if there is none, and the removal that empties the list
 * calls PomkiExit, which cancels it. `_waitStable` is the shared state: a valid handle means a
 * wait has already been started.
 */
#include "goals/goal_point_duration.h"

#include "platform/core/registry.h"

#include "core/game_manager.h"
#include "core/tags.h"
#include "goals/inside_list.h"
#include "platform/physics2d/collider2d.h"
#include "ui/ui_manager.h"

namespace pomki {

POMKI_REGISTER(GoalPointDuration);

namespace {

void ShowCountDown(bool value) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowPomkiGoalCountDown(value);
}

}  // namespace

void GoalPointDuration::Describe(ClassBuilder<GoalPointDuration>& c) {
    c.Field("objList", &GoalPointDuration::objList)
        .Method("PomkiEnter", &GoalPointDuration::PomkiEnter)
        .Method("PomkiExit", &GoalPointDuration::PomkiExit);
}

void GoalPointDuration::OnTriggerEnter2D(Collider2D& other) {
    GameObject* o = other.gameObject();
    if (o->CompareTag(TagName::POMKI) && inside_list::Add(objList, o)) PomkiEnter();
}

void GoalPointDuration::OnTriggerExit2D(Collider2D& other) {
    GameObject* o = other.gameObject();
    if (!o->CompareTag(TagName::POMKI) || !inside_list::Remove(objList, o)) return;
    // With three parts inside, the first two to leave change nothing; only the third ends the
    // stay.
    if (objList.empty()) PomkiExit();
}

void GoalPointDuration::PomkiEnter() {
    // One wait for the whole character, however many of its parts come in.
    if (!_waitStable.valid()) _waitStable = StartRoutine(WaitStable());
    if (GameManager* gm = GameManager::Instance()) gm->StopTimeLimit();
}

void GoalPointDuration::PomkiExit() {
    if (_waitStable.valid()) {
        StopRoutine(_waitStable);
        // The handle must be emptied as well as stopped, since PomkiEnter starts a new wait only
        // when it is not valid.
        _waitStable = Routine();
        ShowCountDown(false);
    }
    if (GameManager* gm = GameManager::Instance()) gm->StartTimeLimit();
}

Routine GoalPointDuration::WaitStable() {
    ShowCountDown(true);
    // StopRoutine during this pause keeps the code below from running, so an early exit never
    // reaches StageClear.
    co_await WaitForSeconds(_clearSeconds);
    if (GameManager* gm = GameManager::Instance()) gm->StageClear();
}

}  // namespace pomki
