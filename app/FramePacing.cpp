#include "app/FramePacing.h"

#include <cmath>

double FramePacing::WaitAfterFrame(double now)
{
    if (now >= next_) {
        // Whole periods, so the deadlines stay on their grid.
        next_ += period_ * (std::floor((now - next_) / period_) + 1.0);
        if (next_ <= now) {  // rounding at a grid point
            next_ += period_;
        }
    }
    return next_ - now;
}
