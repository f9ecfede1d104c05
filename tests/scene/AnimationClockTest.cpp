#include "scene/AnimationClock.h"

#include "scene/AppState.h"

#include <gtest/gtest.h>

namespace {

class AnimationClockTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAppState(); }
};

TEST_F(AnimationClockTest, RunningAdvancesByTheIncrementAndWrapsIntoTheUnitInterval)
{
    animPhase = 0.995;
    AdvanceAnimationClock();
    EXPECT_NEAR(animPhase, 0.005, 1e-12);
    EXPECT_TRUE(animRunning);

    animPhase = 0.0;
    for (int i = 0; i < 250; i++) {
        AdvanceAnimationClock();
        ASSERT_GE(animPhase, 0.0);
        ASSERT_LT(animPhase, 1.0);
    }
    EXPECT_NEAR(animPhase, 0.5, 1e-9);  // 2.5 turns at 0.01 a step
}

// A step that lands on 1 exactly is a whole turn: the phase is 0 again,
// never 1 (0.75 + 0.25 is exact in binary).
TEST_F(AnimationClockTest, AStepLandingOnOneWrapsToZero)
{
    animIncrement = 0.25;
    animPhase = 0.75;
    AdvanceAnimationClock();
    EXPECT_EQ(animPhase, 0.0);
}

TEST_F(AnimationClockTest, PausedCallsChangeNothing)
{
    animRunning = false;
    animPhase = 0.3;
    for (int i = 0; i < 10; i++) {
        AdvanceAnimationClock();
    }
    EXPECT_EQ(animPhase, 0.3);
    EXPECT_FALSE(animRunning);
}

TEST_F(AnimationClockTest, ASingleStepAdvancesOnceThenStops)
{
    singleStep = true;
    animRunning = true;
    AdvanceAnimationClock();
    EXPECT_DOUBLE_EQ(animPhase, 0.01);
    EXPECT_FALSE(animRunning);
    EXPECT_TRUE(singleStep);  // only the run key leaves single-step mode
    AdvanceAnimationClock();
    AdvanceAnimationClock();
    EXPECT_DOUBLE_EQ(animPhase, 0.01);
}

}  // namespace
