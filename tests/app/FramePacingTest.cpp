#include "app/FramePacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Frames of `cost` seconds, each followed by the full wait the pacing asks
// for (no event comes): the times at which the frames after the first start.
std::vector<double> IdleFrameStarts(double cost, int frames)
{
    FramePacing pacing(0.0, 60.0);
    std::vector<double> starts;
    double t = 0.0;
    for (int f = 0; f < frames; f++) {
        t += cost;
        t += pacing.WaitAfterFrame(t);
        starts.push_back(t);
    }
    return starts;
}

TEST(FramePacing, AnIdleWindowDrawsOnTheDeadlinesWhateverAFrameCosts)
{
    for (double cost : {0.0, 0.001, 0.010, 0.0166}) {
        SCOPED_TRACE(cost);
        const std::vector<double> starts = IdleFrameStarts(cost, 600);
        for (size_t k = 0; k < starts.size(); k++) {
            ASSERT_NEAR(starts[k], (k + 1) / 60.0, 1e-9) << "frame " << k + 1;
        }
    }
}

TEST(FramePacing, AnEventBetweenDeadlinesKeepsTheNextDeadline)
{
    FramePacing pacing(0.0, 60.0);
    EXPECT_NEAR(pacing.WaitAfterFrame(0.002), 1 / 60.0 - 0.002, 1e-12);
    // An event woke the loop at 0.005: its frame ends at 0.007, and the wait
    // still ends on the first deadline.
    EXPECT_NEAR(pacing.WaitAfterFrame(0.007), 1 / 60.0 - 0.007, 1e-12);
    EXPECT_NEAR(pacing.WaitAfterFrame(1 / 60.0 + 0.001), 1 / 60.0 - 0.001, 1e-12);
}

TEST(FramePacing, AnOverrunMovesOnToTheFirstDeadlineAfterIt)
{
    FramePacing pacing(0.0, 60.0);
    // A frame of 45 ms misses the deadlines at 1/60 and 2/60.
    EXPECT_NEAR(pacing.WaitAfterFrame(0.045), 3 / 60.0 - 0.045, 1e-12);
    EXPECT_NEAR(pacing.WaitAfterFrame(3 / 60.0 + 0.001), 1 / 60.0 - 0.001, 1e-12);
}

TEST(FramePacing, TheWaitIsAlwaysPositiveEvenOnADeadline)
{
    FramePacing pacing(0.0, 60.0);
    for (int k = 1; k <= 1000; k++) {
        const double onDeadline = k / 60.0;
        const double wait = pacing.WaitAfterFrame(onDeadline);
        ASSERT_GT(wait, 0.0) << k;
        ASSERT_LE(wait, 1 / 60.0 + 1e-12) << k;
    }
}

}  // namespace
