/*
 * Checks that a bucket waits one second, then eases to its target angle by the shorter way and
 * stops there. The test samples the rotation frame by frame and compares the size of successive
 * turns, with angles compared modulo a full circle.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "game/gimmicks/gimmick_fixture.h"
#include "gimmicks/mechanics/baketu.h"

namespace pomki::test {
namespace {

using BucketTest = GimmickTest;

// The signed shortest turn in degrees, from -180 to 180: 350 to 10 gives 20, and 0 to 450 gives
// 90.
float Turn(float from, float to) {
    return std::remainder(to - from, 360.0f);
}

TEST_F(BucketTest, TipsOnceAfterItsWaitTheShortWayRound) {
    struct Case {
        float start;
        float target;
    };
    for (Case c : {Case{0, 180}, Case{0, -90}, Case{350, 10}, Case{0, 450}}) {
        SetUp();
        GameObject* bucket = Place("Baketu");
        // Kept inactive while the start angle and target are set, so both are in place when the
        // bucket becomes active.
        bucket->SetActive(false);
        bucket->transform().SetRotationZ(c.start);
        auto* baketu = bucket->GetComponent<Baketu>();
        baketu->rotateZ = c.target;
        bucket->SetActive(true);
        const std::string label = std::to_string(c.start) + " to " + std::to_string(c.target);
        Frames(55);  // 0.92 s of the 1 s wait
        EXPECT_NEAR(Turn(bucket->transform().rotationZ(), c.start), 0, 1e-4f) << label;
        std::vector<float> steps;
        float last = bucket->transform().rotationZ();
        for (int i = 0; i < 900; ++i) {
            Frames(1);
            const float z = bucket->transform().rotationZ();
            // Frames without a turn are left out, so the rest of the wait does not become the
            // first step.
            if (std::fabs(Turn(last, z)) > 1e-6f) steps.push_back(std::fabs(Turn(last, z)));
            last = z;
        }
        ASSERT_FALSE(steps.empty()) << label << ": it turns";
        EXPECT_NEAR(Turn(last, c.target), 0, 0.05f) << label;
        // Each step covers a step's share of what is left: ever smaller.
        for (size_t i = 1; i < steps.size(); ++i)
            EXPECT_LE(steps[i], steps[i - 1] + 1e-3f) << label;
        EXPECT_NEAR(steps.front(), std::fabs(Turn(c.start, c.target)) / 60, 0.05f) << label;
        // Arrived, it stays: the routine has ended.
        Frames(60);
        EXPECT_FLOAT_EQ(bucket->transform().rotationZ(), last) << label;
    }
}

}  // namespace
}  // namespace pomki::test
