#pragma once

// When the frame loop draws. GL-free: it only does arithmetic on the times
// it is given, so it is tested without a window.
//
// On screen, frames are due on a fixed grid of deadlines, start + k / rate,
// and after each frame the loop waits for events only until the next
// deadline: an idle window draws `rate` frames a second, whatever a frame
// takes below 1 / rate, and an event that comes between two deadlines gets
// a frame of its own at once. A frame that overruns moves on to the first
// deadline after it; the missed ones are not made up.
class FramePacing {
public:
    FramePacing(double start, double rate) : period_(1.0 / rate), next_(start + period_) {}

    // Seconds to wait for events after a frame that ended at `now`: until
    // the first deadline later than now, so always more than 0.
    double WaitAfterFrame(double now);

private:
    double period_;
    double next_;  // the next deadline
};
