#pragma once

struct GLFWwindow;

// Draws one frame into the current context's back buffer: clear, the render
// passes chosen by normalsMode, then an error report. Does not swap.
void DrawFrame();

// Runs frames until the window is asked to close: draw, take any screenshot
// that is due, swap, then wait at most 1/60 s for events (the key and resize
// callbacks run in that wait).
void RunFrameLoop(GLFWwindow* window);
