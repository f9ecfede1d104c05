#pragma once

// Advances the animation clock by one step, as the frame loop does once a frame:
// while animRunning, animPhase grows by animIncrement and wraps into [0, 1);
// in single-step mode (singleStep set) the step then clears animRunning.
// singleStep itself is cleared only by the run key. No GL.
void AdvanceAnimationClock();
