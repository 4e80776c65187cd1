#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/tracked.h"

namespace pomki {

class Component;

// What a suspended routine waits for. The frame loop resumes it in the phase
// that matches (docs/ARCHITECTURE.md, "Frame order").
enum class WaitKind : uint8_t {
    None,         // runnable now
    NextFrame,    // after the per-frame hooks of a later frame
    Seconds,      // as NextFrame, once scaled time reaches `until`
    Until,        // as NextFrame, once `condition` holds
    EndOfFrame,   // after rendering
    PhysicsStep,  // after the next physics step's callbacks
};

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    int64_t frame = 0;  // frame (or physics step) in which the wait began
    double until = 0;   // scaled time, for Seconds
    std::function<bool()> condition;
};

struct RoutinePromise;

// Shared state of one routine: its coroutine frames, what it waits for and who
// owns it. Copies of a Routine share it.
struct RoutineState {
    std::coroutine_handle<RoutinePromise> root;
    std::coroutine_handle<> current;  // innermost frame to resume (nested routines)
    RoutineWait wait;
    Ref<Component> owner;
    bool scheduled = false;  // in the frame loop's list
    bool resuming = false;
    bool killAfterResume = false;
    bool finished = false;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();
    // Ends the routine for good and frees its frames (after the current step
    // when it is running right now).
    void Kill();
};

// A timed routine: a C++20 coroutine that suspends on waits such as
// `co_await WaitForSeconds(0.5f)` and is resumed by the frame loop. Created
// suspended; Component::StartRoutine runs it. May `co_await` another Routine,
// which then runs inside it to its end.
class Routine {
  public:
    using promise_type = RoutinePromise;

    Routine() = default;
    explicit Routine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool valid() const { return state_ != nullptr; }
    bool running() const { return state_ && state_->scheduled; }
    bool finished() const { return state_ && state_->finished; }
    bool operator==(const Routine& o) const { return state_ == o.state_; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

  private:
    std::shared_ptr<RoutineState> state_;
};

struct RoutinePromise {
    RoutineState* state = nullptr;         // the routine this frame runs in
    std::weak_ptr<RoutineState> own;       // the state made for this frame
    std::coroutine_handle<> continuation;  // the routine awaiting this one

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

struct Routine::NestedAwaiter {
    std::shared_ptr<RoutineState> child;
    bool await_ready() const { return !child || !child->root || child->root.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> parent);
    void await_resume() {}
};

// Base of the waits: records what the routine waits for and suspends it.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume() {}
};

// Resumes after `seconds` of scaled time, never in the frame it began.
WaitAwaiter WaitForSeconds(float seconds);
// Resumes in the next frame, after the per-frame hooks.
WaitAwaiter NextFrame();
// Resumes at the end of this frame, after rendering.
WaitAwaiter WaitForEndOfFrame();
// Resumes after the next physics step.
WaitAwaiter WaitForFixedUpdate();
// Resumes in the first later frame in which `condition` holds.
WaitAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace pomki
