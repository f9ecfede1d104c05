#pragma once

struct GLFWwindow;

// Draws one frame into the current context's back buffer: clear, one advance
// of the animation clock, the render passes chosen by normalsMode
// (scene/RenderPasses.h), the vertex numbers and the panel, then an error
// report. Does not swap.
void DrawFrame();

// Starts the clock of the shaders' lumivexTime; main calls it once the
// window is open.
void NoteWindowOpened();

// Runs frames until the window is asked to close: rebuild the programs if
// the shader file was saved, take the learner uniforms' values, draw, take any screenshot that is due, swap,
// then wait at most 1/60 s for events (the key and resize callbacks run in
// that wait).
void RunFrameLoop(GLFWwindow* window);
