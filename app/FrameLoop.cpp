#include "app/FrameLoop.h"

#include "app/FrameCapture.h"
#include "app/FramePacing.h"
#include "control/Playback.h"
#include "scene/AnimationClock.h"
#include "scene/AppState.h"
#include "scene/GlDiagnostics.h"
#include "scene/LearnerUniforms.h"
#include "scene/PlaybackHighlight.h"
#include "scene/RenderPasses.h"
#include "scene/SceneMeshArrays.h"
#include "scene/ScenePrograms.h"
#include "scene/UvCheckerProgram.h"
#include "scene/VertexInspector.h"
#include "shaders/ShaderFileWatch.h"
#include "ui/ControlPanel.h"
#include "ui/ErrorBanner.h"
#include "ui/InspectorOverlay.h"
#include "ui/VertexLabels.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace {

const GLfloat clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
const GLfloat clearDepth = 1.0f;

// When the window opened, on the library's clock: lumivexTime counts from it.
double windowOpenedAt = 0.0;

// The learner uniforms' values for this frame: GLFW queries only, no GL.
void UpdateLearnerValues(GLFWwindow* window)
{
    int width = 0, height = 0, fbWidth = 0, fbHeight = 0;
    double x = 0.0, y = 0.0;
    glfwGetWindowSize(window, &width, &height);
    glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
    glfwGetCursorPos(window, &x, &y);
    learnerValues.time = static_cast<float>(glfwGetTime() - windowOpenedAt);
    learnerValues.resolution[0] = static_cast<float>(fbWidth);
    learnerValues.resolution[1] = static_cast<float>(fbHeight);
    PointerInFramebuffer(x, y, width, height, fbWidth, fbHeight, learnerValues.mouse);
}

// --pick: the inspector's point, in window pixels, in place of the pointer.
bool pickPointFixed = false;
double pickPointX = 0.0, pickPointY = 0.0;
// --pick without --screenshot: frames left before the window closes; 0: none planned.
int framesBeforeClose = 0;

// The inspector's pick for this frame: under the pointer (or --pick's
// point), in framebuffer pixels.
void PickForInspector()
{
    GLFWwindow* window = glfwGetCurrentContext();
    int width = 0, height = 0, fbWidth = 0, fbHeight = 0;
    double x = pickPointX, y = pickPointY;
    glfwGetWindowSize(window, &width, &height);
    glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
    if (!pickPointFixed) {
        glfwGetCursorPos(window, &x, &y);
    }
    if (width <= 0 || height <= 0 || fbWidth <= 0 || fbHeight <= 0) {
        inspectedVertex = PickedVertex();
        return;
    }
    PickShownVertex(x * fbWidth / width, y * fbHeight / height, fbWidth, fbHeight);
}

}  // namespace

void FixInspectorPoint(double x, double y)
{
    pickPointFixed = true;
    pickPointX = x;
    pickPointY = y;
}

void PlanCloseAfterFrames(int frames)
{
    framesBeforeClose = frames;
}

void DrawFrame()
{
    glClearBufferfv(GL_COLOR, 0, clearColor);
    glClearBufferfv(GL_DEPTH, 0, &clearDepth);
    if (playbackAdvancing) {
        AdvanceTrianglePlayback();  // in place of the animation
    } else {
        AdvanceAnimationClock();
    }
    learnerValues.phase = static_cast<float>(animPhase);
    // Nothing while the playback and the inspector are off.
    UpdateShownMeshes(UvCheckerDrawsShapes());
    if (vertexInspector) {
        PickForInspector();
    }
    DrawRenderPasses();
    DrawPlaybackHighlight();  // no GL call while off
    DrawVertexLabels();  // no GL call while off
    DrawInspectorOverlay();  // no GL call while off
    DrawControlPanel();  // with the banner; no GL call while neither is shown
    ReportFrameGlErrors();
}

void NoteWindowOpened()
{
    windowOpenedAt = glfwGetTime();
}

FrameLoop::FrameLoop(GLFWwindow* window, FrameWait wait, double errorCheckPeriod)
    : window_(window),
      wait_(wait),
      shaderWatch_(shaderFilePath, glfwGetTime()),
      pacing_(glfwGetTime(), 60.0),
      errorChecks_(errorCheckPeriod)
{
}

void FrameLoop::RunFrame()
{
    if (shaderWatch_.Poll(glfwGetTime())) {
        ReloadScenePrograms(shaderWatch_.Path().c_str());
        errorChecks_.CheckNextFrame();
    }
    SetFrameErrorChecksDue(errorChecks_.DueAt(glfwGetTime()));
    UpdateLearnerValues(window_);
    // After a save, and after the lit program's first build at L.
    UpdateErrorBanner(window_);
    DrawFrame();
    CaptureDueScreenshots(window_);
    if (framesBeforeClose > 0 && --framesBeforeClose == 0) {
        glfwSetWindowShouldClose(window_, GLFW_TRUE);
    }
    glfwSwapBuffers(window_);
    if (wait_ == FrameWait::UntilNextDeadline) {
        glfwWaitEventsTimeout(pacing_.WaitAfterFrame(glfwGetTime()));
    } else {
        glfwPollEvents();
    }
}

#ifdef __EMSCRIPTEN__
namespace {

void RunBrowserFrame(void* loop)
{
    FrameLoop* frames = static_cast<FrameLoop*>(loop);
    if (glfwWindowShouldClose(frames->Window())) {
        emscripten_cancel_main_loop();
        return;
    }
    frames->RunFrame();
}

}  // namespace
#endif

void RunFrameLoop(GLFWwindow* window, FrameWait wait)
{
#ifdef __EMSCRIPTEN__
    // The browser shows a frame when it is ready for one and has no event
    // wait of its own: it runs the frames, taking the events that have come,
    // and this never returns (main's state stays, the page goes on). Its
    // frames check the GL errors once a second (app/ErrorCheckPace.h).
    (void)wait;
    static FrameLoop loop(window, FrameWait::None, 1.0);
    emscripten_set_main_loop_arg(RunBrowserFrame, &loop, 0, 1);
#else
    FrameLoop loop(window, wait);
    while (!glfwWindowShouldClose(window)) {
        loop.RunFrame();
    }
#endif
}
