#pragma once

#include <chrono>

namespace pomki {

// Where one frame's wall-clock time went, in milliseconds: what budgets are read from (the
// runner's --frame-times). It is measured only when asked for and nothing in the simulation
// reads it, so a measured run plays exactly as an unmeasured one.
struct FrameCost {
    double physicsMs = 0;     // the systems' physics steps: the world step and contact callbacks
    double renderMs = 0;      // drawing
    double endOfFrameMs = 0;  // screenshots and presenting
    double totalMs = 0;       // the whole of World::Frame

    // What is left of the frame: hooks, routines, timers, destruction and scene loads.
    double logicMs() const { return totalMs - physicsMs - renderMs - endOfFrameMs; }
};

// A wall-clock stopwatch in milliseconds for FrameCost.
class FrameStopwatch {
  public:
    using Clock = std::chrono::steady_clock;
    FrameStopwatch() : start_(Clock::now()) {}
    double ElapsedMs() const {
        return std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
    }

  private:
    Clock::time_point start_;
};

}  // namespace pomki
