#pragma once

struct GLFWwindow;

// Draws one frame into the current context's back buffer: clear, one advance
// of the animation clock, the render passes chosen by normalsMode (all of
// them at the same phase; the plain pass lit while lit shading is active; a
// pass whose program is 0 is skipped), then an error report. Does not swap.
void DrawFrame();

// Starts the clock of the shaders' lumivexTime; main calls it once the
// window is open.
void NoteWindowOpened();

// The first program that a pass of the current state needs but that was not
// built ("plain", "normals" or "lit", the plain pass's lit stand-in while
// lighting is on, or "checker", which draws the plain pass's shapes while
// the T view is on), or nullptr when every pass drawn has its program.
const char* MissingPassProgram();

// What the loop does for events after each frame (the key and resize
// callbacks run then).
enum class FrameWait {
    // Wait for them until the next of the deadlines 1/60 s apart
    // (app/FramePacing.h): an idle window draws 60 frames a second.
    UntilNextDeadline,
    // Take those that have come and go on: the frames of a --screenshot run,
    // which nobody watches, back to back.
    None,
};

// Runs frames until the window is asked to close: rebuild the programs if
// the shader file was saved, take the learner uniforms' values, draw, take
// any screenshot that is due, swap, then handle events as `wait` says.
void RunFrameLoop(GLFWwindow* window, FrameWait wait);
