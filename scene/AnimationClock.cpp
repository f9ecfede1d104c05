/*
 * Steps the shared animation phase while it runs, wrapping 0.995 + 0.01 to 0.005.
 */
#include "scene/AnimationClock.h"

#include "scene/AppState.h"

#include <cmath>

void AdvanceAnimationClock()
{
    if (!animRunning) {
        return;
    }
    const double p = animIncrement + animPhase;
    animPhase = (p >= 1.0) ? p - std::floor(p) : p;
    if (singleStep) {
        animRunning = false;
    }
}
