/*
 * Turns cursor positions and wheel offsets into viewer operations, and hands back the follow-ups
 * those operations return.
 */
#include "ui/MouseOrbit.h"

#include "control/Controls.h"
#include "core/MathConstants.h"

#include <cmath>

double DragRadiansPerPixel(int windowWidth)
{
    return windowWidth > 0 ? kPi / windowWidth : 0.0;
}

void MouseOrbit::Press(double x, double y)
{
    dragging_ = std::isfinite(x) && std::isfinite(y);
    lastX_ = x;
    lastY_ = y;
}

unsigned MouseOrbit::MoveTo(double x, double y, int windowWidth)
{
    if (!dragging_ || !std::isfinite(x) || !std::isfinite(y)) {
        return kNoFollowUp;
    }
    const double dx = x - lastX_;
    const double dy = y - lastY_;
    // Kept even when the rate is 0, so motion over a window of no width is dropped, not added to
    // the next move.
    lastX_ = x;
    lastY_ = y;
    const double rate = DragRadiansPerPixel(windowWidth);
    if (rate == 0.0 || (dx == 0.0 && dy == 0.0)) {
        return kNoFollowUp;
    }
    // At width 800, 400 pixels rightwards passes -pi/2 to TurnViewer.
    return TurnViewer(-dx * rate) | TiltViewer(dy * rate);
}

unsigned ScrollViewer(double yOffset)
{
    if (yOffset == 0.0) {
        return kNoFollowUp;  // a sideways scroll
    }
    return MoveViewer(yOffset * kDistanceStep);
}
