/*
 * Turns its own object like a clock hand. Awake creates the routine and ties Stop to game over;
 * GameStart runs it once. Each frame adds its share of deathTime to a running fraction, so the
 * hand counts frame time itself and does not read the manager's clock.
 */
#include "gimmicks/clocks/bg_timer.h"

#include "core/game_manager.h"
#include "gimmicks/clocks/limit_fraction.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace pomki {

POMKI_REGISTER(BGTimer);

void BGTimer::Describe(ClassBuilder<BGTimer>& c) {
    c.Field("angle", &BGTimer::angle)
        .Method("GameStart", &BGTimer::GameStart)
        .Method("Stop", &BGTimer::Stop);
}

void BGTimer::Awake() {
    timeForward = TimeForward();
    if (GameManager* gm = GameManager::Instance())
        gm->gameOverMethod.Add(this, [this](const std::string& text) { Stop(text); });
}

void BGTimer::GameStart() {
    // Starting a stopped routine would resume it: a stopped hand stays stopped.
    if (started_) return;
    started_ = true;
    StartRoutine(timeForward);
}

void BGTimer::Stop(const std::string& /*text*/) {
    StopRoutine(timeForward);
}

Routine BGTimer::TimeForward() {
    // Lives in the routine, so it keeps its value across waits.
    float fraction = 0;
    while (true) {
        co_await WaitForEndOfFrame();
        const GameManager* gm = GameManager::Instance();
        // With a limit of 60, a frame of 0.5 s adds 1/120, which is 3 degrees. Without a manager
        // the hand holds still.
        fraction =
            gm ? clock_fraction::Advance(fraction, Time::deltaTime(), gm->deathTime) : fraction;
        angle = fraction * -360.0f;
        transform().SetLocalEulerAngles({0, 0, angle});
    }
}

}  // namespace pomki
