/*
 * Writes a CSV header at Open, then a row of timings for each Write. The stream remembers a row
 * that failed, so Write checks nothing and Close reports the failure.
 */
#include "platform/runner/frame_times.h"

#include <cstdio>

#include "platform/log/log.h"

namespace pomki {

bool FrameTimesFile::Open(const std::filesystem::path& file) {
    file_ = file;
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
        Log::Error("cannot write the frame times " + file.string());
        return false;
    }
    out_ << "frame,input_logic_ms,physics_ms,draw_ms,present_ms\n";
    return true;
}

void FrameTimesFile::Write(int64_t frame, double inputMs, const FrameCost& cost) {
    char row[128];
    std::snprintf(row, sizeof row, "%lld,%.4f,%.4f,%.4f,%.4f\n", static_cast<long long>(frame),
                  inputMs + cost.logicMs(), cost.physicsMs, cost.renderMs, cost.endOfFrameMs);
    out_ << row;
}

bool FrameTimesFile::Close() {
    // A file that was never opened counts as success, so Close may be called regardless.
    if (!out_.is_open()) return true;
    out_.close();
    // Closing flushes the buffered rows, so a write error may first show here.
    if (!out_) Log::Error("cannot write the frame times " + file_.string());
    return static_cast<bool>(out_);
}

}  // namespace pomki
