#pragma once

// The panel's two figures that move every frame, the frame time and the
// running animation's phase, as the panel shows them: taken four times a
// second, so that between two takes the panel draws the same pixels and its
// last drawing can be copied instead of drawn anew (ui/PanelCache.h).
// GL-free.

struct PanelFigures {
    float framesPerSecond = 0.0f;
    double phase = 0.0;
    double takenAt = 0.0;
    bool taken = false;
};

// Seconds between two takes of the frame rate and a running phase.
constexpr double kFiguresPeriod = 0.25;

// Takes both figures at `now` (seconds) when none was taken yet, when
// kFiguresPeriod has passed since the last take, or when the clock went
// back. A phase that is not running on its own (`phaseRuns` false: paused
// or stepping) is taken at once, so that a step shows as it is made.
void TakePanelFigures(PanelFigures& figures, double now, float framesPerSecond, double phase, bool phaseRuns);
