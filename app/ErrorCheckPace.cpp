/*
 * Answers from the caller's clock and starts a new period at each check.
 */
#include "app/ErrorCheckPace.h"

bool ErrorCheckPace::DueAt(double now)
{
    if (period_ > 0.0 && started_ && !soon_ && now < next_) {
        return false;
    }
    started_ = true;
    soon_ = false;
    next_ = now + period_;
    return true;
}
