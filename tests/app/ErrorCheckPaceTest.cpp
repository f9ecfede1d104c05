#include "app/ErrorCheckPace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Frames at `times`; a time below 0 stands for a reload before the next
// frame. Gives each frame's answer as 'y' or 'n'.
std::string Checks(double period, const std::vector<double>& times)
{
    ErrorCheckPace pace(period);
    std::string due;
    for (double t : times) {
        if (t < 0.0) {
            pace.CheckNextFrame();
            continue;
        }
        due += pace.DueAt(t) ? 'y' : 'n';
    }
    return due;
}

TEST(ErrorCheckPace, ChecksEveryFrameWithoutAPeriodAndOncePerPeriodWithOne)
{
    const struct {
        double period;
        std::vector<double> times;
        const char* due;
    } cases[] = {
        {0.0, {0.0, 0.0, 0.016, 0.033, 5.0}, "yyyyy"},
        // The first frame checks; the next check comes a period after the last one.
        {1.0, {0.5, 0.9, 1.49, 1.5, 1.6, 2.49, 2.5}, "ynnynny"},
        // A late frame starts its own period.
        {1.0, {0.0, 3.75, 4.5, 4.75}, "yyny"},
        // A reload makes the next frame check and starts the period from it.
        {1.0, {0.0, 0.125, -1.0, 0.25, 0.5, 1.125, 1.25}, "ynynny"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        EXPECT_EQ(Checks(c.period, c.times), c.due);
    }
}

}  // namespace
