#pragma once

#include "app/ErrorCheckPace.h"
#include "app/FramePacing.h"
#include "shaders/ShaderFileWatch.h"

struct GLFWwindow;

// Draws one frame into the current context's back buffer: clear, one advance
// of the animation clock, the render passes chosen by normalsMode
// (scene/RenderPasses.h), the vertex numbers and the panel, then an error
// report. Does not swap.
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

// The frame loop's turn, one frame at a time: the desktop's loop calls
// RunFrame until the window is asked to close, the browser once each time it
// shows a frame. Holds what lasts from frame to frame: the shader file's
// watch, the frames' deadlines and which frames check the GL errors.
class FrameLoop {
public:
    // errorCheckPeriod: seconds between the frames that check the GL errors;
    // 0, every frame (app/ErrorCheckPace.h).
    FrameLoop(GLFWwindow* window, FrameWait wait, double errorCheckPeriod = 0.0);
    // One frame: rebuild the programs if the shader file was saved, take the
    // learner uniforms' values, draw (checking the GL errors if they are due),
    // take any screenshot that is due, swap, then handle events as `wait` says.
    void RunFrame();
    GLFWwindow* Window() const { return window_; }

private:
    GLFWwindow* window_;
    FrameWait wait_;
    ShaderFileWatch shaderWatch_;
    FramePacing pacing_;
    ErrorCheckPace errorChecks_;
};

// Runs frames until the window is asked to close. In the browser the page's
// own loop runs them (FrameWait::None: the browser paces the frames), and
// this does not return.
void RunFrameLoop(GLFWwindow* window, FrameWait wait);
