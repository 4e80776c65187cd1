/*
 * Drives a day-to-night backdrop from the game manager's clock. Awake sets the noon look, creates
 * the routine without starting it and subscribes to the manager's time over and game over lists.
 * GameStart then runs the routine, which at the end of each frame turns currentTime over deathTime
 * into a night value through the curve and hands it to Show. Stop halts that routine, while
 * TimeOver adds the closing effects and leaves it running.
 */
#include "gimmicks/clocks/bg_revolution_timer.h"

#include "core/game_manager.h"
#include "gimmicks/clocks/limit_fraction.h"
#include "platform/animation/animation_player.h"
#include "platform/animation/curve_field.h"
#include "platform/core/registry.h"
#include "platform/ui/ui_image.h"

namespace pomki {

POMKI_REGISTER(BGRevolutionTimer);

namespace {

void SetAlpha(const Ref<UIImage>& image, float alpha) {
    if (UIImage* i = image.get()) i->SetAlpha(alpha);
}

}  // namespace

void BGRevolutionTimer::Describe(ClassBuilder<BGRevolutionTimer>& c) {
    c.Field("planets", &BGRevolutionTimer::planets)
        .Field("bgImage", &BGRevolutionTimer::bgImage)
        .Field("bgImageFlash", &BGRevolutionTimer::bgImageFlash)
        .Field("highnoonColor", &BGRevolutionTimer::highnoonColor)
        .Field("nightColor", &BGRevolutionTimer::nightColor)
        .Field("sun", &BGRevolutionTimer::sun)
        .Field("moon", &BGRevolutionTimer::moon)
        .Field("curve", &BGRevolutionTimer::curve)
        .Field("psStar", &BGRevolutionTimer::psStar)
        .Method("GameStart", &BGRevolutionTimer::GameStart)
        .Method("Stop", &BGRevolutionTimer::Stop)
        .Method("TimeOver", &BGRevolutionTimer::TimeOver);
}

void BGRevolutionTimer::Awake() {
    if (GameObject* p = planets.get()) p->SetActive(true);
    if (UIImage* bg = bgImage.get()) bg->gameObject()->SetActive(true);
    if (UIImage* flash = bgImageFlash.get()) flash->gameObject()->SetActive(false);
    // Kept in a member so that GameStart and Stop act on the same routine.
    timeForward = TimeForward();
    if (GameManager* gm = GameManager::Instance()) {
        gm->timeOverMethod.Add(this, [this] { TimeOver(); });
        // The controller's clock runs on past a game over: the sky stays as the stage
        // was lost, and no time over comes after it.
        gm->gameOverMethod.Add(this, [this](const std::string& text) {
            // Set here and not in Stop, because the scene can also call Stop, and that alone must
            // not silence TimeOver.
            gameOver_ = true;
            Stop(text);
        });
    }
    if (UIImage* bg = bgImage.get()) bg->color = highnoonColor;
    SetAlpha(moon, 0);
    if (UIImage* m = moon.get()) moonAnimator = m->GetComponent<Animator>();
    // The moon's animator stays off until TimeOver switches it on.
    if (Animator* animator = moonAnimator.get()) animator->SetEnabled(false);
}

void BGRevolutionTimer::GameStart() {
    // Lets only the first call through, so a repeated start cannot set a stopped sky moving again.
    if (started_) return;
    started_ = true;
    StartRoutine(timeForward);
}

void BGRevolutionTimer::Stop(const std::string& /*text*/) {
    StopRoutine(timeForward);
}

Routine BGRevolutionTimer::TimeForward() {
    while (true) {
        // Waiting comes before the manager check, so the loop still yields once a frame when there
        // is no manager.
        co_await WaitForEndOfFrame();
        if (const GameManager* gm = GameManager::Instance())
            Show(curve.Evaluate(clock_fraction::Of(gm->currentTime, gm->deathTime)));
    }
}

// Applies one night value to every part: at 0.5 the disc stands at -90 degrees, the sky is midway
// between its two colours, and sun and moon are both at alpha 0.5.
void BGRevolutionTimer::Show(float night) {
    if (GameObject* p = planets.get()) p->transform().SetLocalEulerAngles({0, 0, -180.0f * night});
    if (UIImage* bg = bgImage.get()) bg->color = Color::Lerp(highnoonColor, nightColor, night);
    SetAlpha(sun, 1 - night);
    SetAlpha(moon, night);
}

void BGRevolutionTimer::TimeOver() {
    if (gameOver_) return;
    UIImage* m = moon.get();
    // The burst needs both a template and a moon, since it appears at the moon's position at this
    // moment.
    if (psStar && m) GameObject::Instantiate(*psStar, m->transform().position(), 0);
    if (Animator* animator = moonAnimator.get()) animator->SetEnabled(true);
    if (UIImage* flash = bgImageFlash.get()) {
        flash->gameObject()->SetActive(true);
        if (Animation* animation = flash->GetComponent<Animation>()) animation->Play();
    }
}

}  // namespace pomki
