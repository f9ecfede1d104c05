#pragma once

// Which frames check the GL error queue. GL-free: arithmetic on the times it
// is given.
//
// With a period of 0 (the desktop) every frame checks. In the browser each
// glGetError is a synchronous round trip that waits until the GPU process has
// run every command sent before it, so a check in every frame ties the page
// to that process's pace; there a frame checks once `period` seconds have
// passed since the last check, and the frame after a shader reload checks
// at once.
class ErrorCheckPace {
public:
    explicit ErrorCheckPace(double period) : period_(period) {}

    // Whether the frame that starts at `now` checks; a check that is due
    // starts the next period.
    bool DueAt(double now);
    // The next frame checks, whatever the time.
    void CheckNextFrame() { soon_ = true; }

private:
    double period_;
    double next_ = 0.0;  // the time of the next due check, once one has run
    bool started_ = false;
    bool soon_ = false;
};
