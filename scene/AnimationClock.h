#pragma once

// Advances the animation clock by one step, as every DrawShapes call does:
// while animRunning, animPhase grows by animIncrement and wraps into [0, 1);
// in single-step mode (singleStep set) the step then clears animRunning.
// singleStep itself is cleared only by the run key. No GL.
void AdvanceAnimationClock();
