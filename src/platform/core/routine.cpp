#include "platform/core/routine.h"

#include <exception>

#include "platform/core/world.h"
#include "platform/log/log.h"

namespace pomki {

RoutineState::~RoutineState() {
    if (root) root.destroy();
}

void RoutineState::Kill() {
    finished = true;
    scheduled = false;
    if (resuming) {
        killAfterResume = true;  // the frame is executing; free it once it suspends
        return;
    }
    if (root) {
        root.destroy();
        root = {};
        current = {};
    }
}

Routine RoutinePromise::get_return_object() {
    auto state = std::make_shared<RoutineState>();
    state->root = std::coroutine_handle<RoutinePromise>::from_promise(*this);
    this->state = state.get();
    own = state;
    return Routine(std::move(state));
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> h) noexcept {
    RoutinePromise& p = h.promise();
    if (p.continuation) {
        // A nested routine ended: its parent goes on in the same step.
        p.state->current = p.continuation;
        return p.continuation;
    }
    p.state->finished = true;
    return std::noop_coroutine();
}

void RoutinePromise::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("a routine failed: ") + e.what());
    } catch (...) {
        Log::Error("a routine failed");
    }
    // The routine ends here; final_suspend follows.
}

Routine::NestedAwaiter Routine::operator co_await() && {
    return NestedAwaiter{std::move(state_)};
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> parent) {
    RoutineState* shared = parent.promise().state;
    RoutinePromise& childPromise = child->root.promise();
    childPromise.state = shared;
    childPromise.continuation = parent;
    shared->current = child->root;
    return child->root;  // run the child now, in this step
}

void WaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    RoutineState* state = h.promise().state;
    World* world = World::current();
    wait.frame = world ? world->frameCount() : 0;
    if (wait.kind == WaitKind::PhysicsStep && world) wait.frame = world->physicsStepCount();
    // A wait for the end of the frame begun in that very phase means the next one.
    if (wait.kind == WaitKind::EndOfFrame && world && world->inEndOfFramePhase()) ++wait.frame;
    if (wait.kind == WaitKind::Seconds && world) wait.until += world->time();
    state->current = h;
    state->wait = std::move(wait);
}

WaitAwaiter WaitForSeconds(float seconds) {
    WaitAwaiter a;
    a.wait.kind = WaitKind::Seconds;
    a.wait.until = seconds;  // made absolute when the routine suspends
    return a;
}

WaitAwaiter NextFrame() {
    WaitAwaiter a;
    a.wait.kind = WaitKind::NextFrame;
    return a;
}

WaitAwaiter WaitForEndOfFrame() {
    WaitAwaiter a;
    a.wait.kind = WaitKind::EndOfFrame;
    return a;
}

WaitAwaiter WaitForFixedUpdate() {
    WaitAwaiter a;
    a.wait.kind = WaitKind::PhysicsStep;
    return a;
}

WaitAwaiter WaitUntil(std::function<bool()> condition) {
    WaitAwaiter a;
    a.wait.kind = WaitKind::Until;
    a.wait.condition = std::move(condition);
    return a;
}

}  // namespace pomki
