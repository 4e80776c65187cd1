/*
 * Keeps a playback position in normalised time and reports the events passed when it moves. Start
 * sets the position and marks it fresh; Move works out the new position, stores it, then walks the
 * loops between old and new, in playback order.
 */
#include "platform/animation/clip_cursor.h"

#include <algorithm>
#include <cmath>

namespace pomki {

namespace {
// Loops visited by one move at most: a huge step through a tiny looping clip
// fires the events of its last loops only.
constexpr double kMaxLoops = 64;
}  // namespace

void ClipCursor::Start(const AnimationClip* clip, double normalizedTime) {
    clip_ = clip;
    if (!std::isfinite(normalizedTime)) normalizedTime = 0;
    if (clip && !clip->loop) normalizedTime = std::clamp(normalizedTime, 0.0, 1.0);
    time_ = normalizedTime;
    fresh_ = true;
}

float ClipCursor::seconds() const {
    if (!clip_) return 0;
    // Only the fraction counts when looping: 2.25 samples a quarter in, and -0.25 three quarters
    // in.
    double t = clip_->loop ? time_ - std::floor(time_) : time_;
    return static_cast<float>(t * clip_->length);
}

bool ClipCursor::Move(double seconds, const std::function<bool(size_t)>& visit) {
    if (!clip_ || seconds == 0 || !std::isfinite(seconds)) return true;
    const AnimationClip& clip = *clip_;
    const double length = clip.length;
    const double a = time_;
    double b = length > 0 ? a + seconds / length : a;
    if (!clip.loop) b = std::clamp(b, 0.0, 1.0);
    const bool fresh = fresh_;
    // Stored before any event is visited, so a Start made from inside visit is not overwritten
    // afterwards.
    time_ = b;
    fresh_ = false;
    if (clip.events.empty() || (a == b && !fresh)) return true;

    const bool loops = clip.loop && length > 0;
    const size_t n = clip.events.size();
    auto at = [&](size_t i, double k) {
        return k + (length > 0 ? clip.events[i].time / length : 0);
    };
    if (seconds > 0) {
        // One loop earlier is included because an event at the very end of loop k sits at k + 1.
        // With length 2, moving 1 second from 0.75 reaches 1.25, and an event at 0.5 seconds is
        // hit at 1.25 in loop 1.
        double first = loops ? std::max(std::floor(a) - 1, std::floor(b) - kMaxLoops) : 0;
        double last = loops ? std::floor(b) : 0;
        for (double k = first; k <= last; ++k) {
            for (size_t i = 0; i < n; ++i) {
                double x = at(i, k);
                if ((x > a || (fresh && x == a)) && x <= b && !visit(i)) return false;
            }
        }
    } else {
        double first = loops ? std::floor(a) : 0;
        double last = loops ? std::max(std::floor(b) - 1, std::floor(a) - kMaxLoops) : 0;
        for (double k = first; k >= last; --k) {
            // Running backwards visits both loops and events in reverse.
            for (size_t i = n; i-- > 0;) {
                double x = at(i, k);
                if ((x < a || (fresh && x == a)) && x >= b && !visit(i)) return false;
            }
        }
    }
    return true;
}

}  // namespace pomki
