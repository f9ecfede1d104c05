#pragma once

struct GLFWwindow;

// Draws one frame into the current context's back buffer: clear, one advance
// of the animation clock, the render passes chosen by normalsMode (all of
// them at the same phase; the plain pass lit while lit shading is active; a
// pass whose program is 0 is skipped), then an error report. Does not swap.
void DrawFrame();

// --pick: the vertex inspector picks at (x, y), window pixels from the top
// left, instead of under the pointer.
void FixInspectorPoint(double x, double y);
// The window asked to close after `frames` more frames (--pick without
// --screenshot).
void PlanCloseAfterFrames(int frames);

// Starts the clock of the shaders' lumivexTime; main calls it once the
// window is open.
void NoteWindowOpened();

// The first program that a pass of the current state needs but that was not
// built ("plain", "normals" or "lit", the plain pass's lit stand-in while
// lighting is on, or "checker", which draws the plain pass's shapes while
// the T view is on), or nullptr when every pass drawn has its program.
const char* MissingPassProgram();

// Runs frames until the window is asked to close: rebuild the programs if
// the shader file was saved, take the learner uniforms' values, draw, take any screenshot that is due, swap,
// then wait at most 1/60 s for events (the key and resize callbacks run in
// that wait).
void RunFrameLoop(GLFWwindow* window);
