#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "audio/test_paths.h"
#include "platform/audio/audio_clip.h"

namespace pomki {
namespace {

// The clips the game asks for by name, as tools/soundgen writes them.
struct ClipCase {
    const char* name;
    bool loops;
    double minSeconds, maxSeconds;
};

constexpr ClipCase kClips[] = {
    {"Lilac", true, 40.0, 90.0},     {"ikarino_tettui", true, 20.0, 90.0},
    {"decision25", false, 1.5, 3.0}, {"draw_loop", true, 1.0, 4.0},
    {"eat", false, 0.1, 1.0},        {"death", false, 0.5, 2.5},
    {"splash", false, 0.3, 1.5},     {"cannon_shot", false, 0.4, 1.5},
    {"swallow", false, 0.2, 1.2},    {"button_click", false, 0.03, 0.3},
    {"explosion", false, 0.8, 2.5},  {"heart_pop", false, 0.2, 1.2},
    {"time_over", false, 0.8, 2.5},
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class ContentClip : public ::testing::TestWithParam<ClipCase> {
  protected:
    void SetUp() override {
        clip_ = AudioClip::Load(ClipDir() / (std::string(GetParam().name) + ".ogg"));
        ASSERT_NE(clip_, nullptr);
    }
    ClipPtr clip_;
};

TEST_P(ContentClip, HasItsNameAndLength) {
    EXPECT_EQ(clip_->name(), GetParam().name);
    EXPECT_GE(clip_->length(), GetParam().minSeconds);
    EXPECT_LE(clip_->length(), GetParam().maxSeconds);
}

TEST_P(ContentClip, PeaksBelowMinusOneDecibelWithoutOffset) {
    double peak = 0, sum = 0;
    for (float s : clip_->samples()) {
        peak = std::max(peak, double(std::abs(s)));
        sum += s;
    }
    EXPECT_LE(peak, std::pow(10.0, -1.0 / 20));  // −1 dBFS
    EXPECT_LT(std::abs(sum / clip_->samples().size()), 1e-3);
}

// The 99th percentile of |values|: what the sound itself commonly does.
double Common(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() * 99 / 100];
}

// One channel around a join at `join`, 50 ms either side: for a loop its
// end then its start, for a one-shot silence then its start (or its end then
// silence). A click is a step, or a kink, at the join larger than the sound's
// own common steps and kinks there; silence does not count as the sound.
void ExpectSmoothJoin(const std::vector<double>& y, size_t join, size_t soundFrom, size_t soundTo,
                      const std::string& where) {
    std::vector<double> steps, kinks;
    for (size_t i = soundFrom + 1; i < soundTo; ++i)
        if (i != join) steps.push_back(std::abs(y[i] - y[i - 1]));
    for (size_t i = soundFrom + 1; i + 1 < soundTo; ++i)
        if (i + 1 != join && i != join) kinks.push_back(std::abs(y[i + 1] - 2 * y[i] + y[i - 1]));
    double step = std::abs(y[join] - y[join - 1]);
    double kink = std::max(std::abs(y[join + 1] - 2 * y[join] + y[join - 1]),
                           std::abs(y[join] - 2 * y[join - 1] + y[join - 2]));
    EXPECT_LE(step, Common(steps) + 1e-3) << where;
    EXPECT_LE(kink, Common(kinks) + 1e-3) << where;
}

TEST_P(ContentClip, JoinsWithoutAClick) {
    const auto& s = clip_->samples();
    const int ch = clip_->channels();
    const int64_t frames = clip_->frames();
    const int64_t near = clip_->sampleRate() / 20;
    auto at = [&](int64_t frame, int c) { return double(s[frame * ch + c]); };
    for (int c = 0; c < ch; ++c) {
        std::vector<double> tail, head;
        for (int64_t i = frames - near; i < frames; ++i) tail.push_back(at(i, c));
        for (int64_t i = 0; i < near; ++i) head.push_back(at(i, c));
        std::vector<double> silence(near, 0.0);
        if (GetParam().loops) {
            std::vector<double> seam = tail;
            seam.insert(seam.end(), head.begin(), head.end());
            ExpectSmoothJoin(seam, near, 0, seam.size(), "loop seam, channel " + std::to_string(c));
        } else {
            std::vector<double> start = silence, end = tail;
            start.insert(start.end(), head.begin(), head.end());
            end.insert(end.end(), silence.begin(), silence.end());
            ExpectSmoothJoin(start, near, near, start.size(),
                             "start, channel " + std::to_string(c));
            ExpectSmoothJoin(end, near, 0, near, "end, channel " + std::to_string(c));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, ContentClip, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pomki
