#pragma once

// The mouse's arithmetic, GL-free: a left-button drag turns the viewer and
// the wheel moves it, each through the viewer operations of
// control/Controls.h, so the mouse keeps the keys' ranges, wrap and clamps.
// Positions are window coordinates (as the windowing library reports the
// cursor), not framebuffer pixels, so a HiDPI window turns just as far.

// Radians a drag turns per pixel: a drag across the window's width is half a
// turn, and vertical motion tilts at the same rate. 0 for a window with no
// width (iconified), so such a drag turns nothing.
double DragRadiansPerPixel(int windowWidth);

class MouseOrbit {
public:
    // Starts a drag at (x, y).
    void Press(double x, double y);
    // Ends the drag; motion afterwards turns nothing.
    void Release() { dragging_ = false; }
    bool Dragging() const { return dragging_; }

    // While dragging, turns the viewer by the motion since the last position:
    // rightwards turns the scene with the pointer (yaw decreases), downwards
    // raises the viewer (pitch increases). Returns the follow-ups of the
    // change (kNoFollowUp when not dragging, for a window of no width and for
    // a position that is not finite, which is not kept).
    unsigned MoveTo(double x, double y, int windowWidth);

private:
    bool dragging_ = false;
    double lastX_ = 0.0;
    double lastY_ = 0.0;
};

// One scroll event's vertical offset, kDistanceStep (one Home or End press)
// a wheel notch: positive (wheel away from the user,
// two fingers up) brings the viewer nearer. Whole steps and fractions alike;
// a huge offset stops at the distance bound like a held key.
unsigned ScrollViewer(double yOffset);
