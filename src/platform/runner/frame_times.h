#pragma once

#include <filesystem>
#include <fstream>

#include "platform/core/frame_cost.h"

namespace pomki {

// The runner's --frame-times file: a header, then one CSV row per frame with the frame number
// and the milliseconds of input + logic, physics, drawing and presenting. Budgets are read
// from it ("p99 of physics + logic", "p95 of drawing").
class FrameTimesFile {
  public:
    // False (logged) when the file cannot be written.
    bool Open(const std::filesystem::path& file);
    // `inputMs` is the runner's own input work before the frame (window events, the script).
    void Write(int64_t frame, double inputMs, const FrameCost& cost);
    bool Close();

  private:
    std::ofstream out_;
    std::filesystem::path file_;
};

}  // namespace pomki
