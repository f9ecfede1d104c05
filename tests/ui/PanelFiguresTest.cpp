// The panel's frame rate and phase, taken four times a second.
#include "ui/PanelFigures.h"

#include <gtest/gtest.h>

namespace {

// Steps from the state the previous one left: the time, the figures and
// whether the phase runs, then what the panel shows.
TEST(PanelFiguresTest, FiguresAreTakenFourTimesASecondAndAStoppedPhaseAtOnce)
{
    const struct {
        double now;
        float framesPerSecond;
        double phase;
        bool phaseRuns;
        float shownRate;
        double shownPhase;
    } steps[] = {
        {10.00, 60.0f, 0.10, true, 60.0f, 0.10},   // the first: taken
        {10.10, 59.0f, 0.20, true, 60.0f, 0.10},   // within a quarter second: kept
        {10.25, 58.0f, 0.30, true, 58.0f, 0.30},   // a quarter second on: taken
        {10.30, 57.0f, 0.40, false, 58.0f, 0.40},  // stopped: the phase at once, the rate kept
        {10.40, 56.0f, 0.40, true, 58.0f, 0.40},
        {5.00, 55.0f, 0.50, true, 55.0f, 0.50},    // the clock went back: taken
    };
    PanelFigures figures;
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "at " << s.now);
        TakePanelFigures(figures, s.now, s.framesPerSecond, s.phase, s.phaseRuns);
        EXPECT_EQ(figures.framesPerSecond, s.shownRate);
        EXPECT_EQ(figures.phase, s.shownPhase);
    }
}

}  // namespace
