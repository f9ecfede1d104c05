#include "app/FrameLoop.h"

#include "app/FrameCapture.h"
#include "app/FramePacing.h"
#include "scene/AnimationClock.h"
#include "scene/AppState.h"
#include "scene/GlDiagnostics.h"
#include "scene/LearnerUniforms.h"
#include "scene/LitProgram.h"
#include "scene/SceneDraw.h"
#include "scene/SceneObjects.h"
#include "scene/ScenePrograms.h"
#include "scene/ShapeLab.h"
#include "scene/UvCheckerProgram.h"
#include "shaders/ShaderFileWatch.h"
#include "ui/ControlPanel.h"
#include "ui/ErrorBanner.h"
#include "ui/VertexLabels.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace {

const GLfloat clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
const GLfloat clearDepth = 1.0f;

// When the window opened, on the library's clock: lumivexTime counts from it.
double windowOpenedAt = 0.0;

// One render pass: the program, its modelview uniform, its learner
// uniforms, and the drawEdges value to set (-1: leave it alone).
struct RenderPass {
    const GLuint* program;
    const GLint* modelviewLoc;
    const LearnerUniformLocations* learner;
    int drawEdges;
};

const RenderPass plainPass = {&programPlain, &modelviewLocPlain, &learnerLocPlain, -1};
const RenderPass normalsWithEdgesPass = {&programNormals, &modelviewLocNormals, &learnerLocNormals, 1};
const RenderPass normalsOnlyPass = {&programNormals, &modelviewLocNormals, &learnerLocNormals, 0};
const RenderPass litPass = {&programLit, &modelviewLocLit, &learnerLocLit, -1};

// The passes of each normals mode.
const RenderPass* const passesByMode[3][2] = {
    {&plainPass, nullptr},
    {&normalsWithEdgesPass, nullptr},
    {&normalsOnlyPass, &plainPass},
};

// Lighting stands in for the plain pass; the normals passes stay unlit. A
// pass whose program could not be built is skipped: drawing with program 0
// would draw fixed-function lines and raise an error at every uniform.
void RunPass(const RenderPass& plainOrNormals)
{
    const bool lit = &plainOrNormals == &plainPass && LitShadingActive();
    const RenderPass& pass = lit ? litPass : plainOrNormals;
    if (*pass.program == 0) {
        return;
    }
    glUseProgram(*pass.program);
    const PassMatrixLocations locations{*pass.modelviewLoc, lit ? normalMatrixLocLit : -1};
    if (pass.drawEdges >= 0) {
        glUniform1i(drawEdgesLoc, pass.drawEdges);
    }
    UploadLearnerUniforms(*pass.learner);
    if (LabShown()) {
        // The shape lab: its shape alone, in the checker's pass or this one.
        if (&plainOrNormals == &plainPass && UvCheckerActive()) {
            DrawUvCheckedShapes(lit);
        } else {
            DrawLabShape(locations, 0, 2, -1);
        }
        return;
    }
    DrawSurfaceAndFloor(locations);
    // The checker takes the shapes of the passes that draw meshes (plain or
    // lit), never the normals passes.
    if (&plainOrNormals == &plainPass && UvCheckerActive()) {
        DrawUvCheckedShapes(lit);
    } else {
        DrawShapes(locations);
    }
}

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

}  // namespace

void DrawFrame()
{
    glClearBufferfv(GL_COLOR, 0, clearColor);
    glClearBufferfv(GL_DEPTH, 0, &clearDepth);
    AdvanceAnimationClock();
    learnerValues.phase = static_cast<float>(animPhase);
    for (const RenderPass* pass : passesByMode[normalsMode]) {
        if (pass != nullptr) {
            RunPass(*pass);
        }
    }
    DrawVertexLabels();  // no GL call while off
    DrawControlPanel();  // with the banner; no GL call while neither is shown
    ReportGlErrors();
}

void NoteWindowOpened()
{
    windowOpenedAt = glfwGetTime();
}

const char* MissingPassProgram()
{
    for (const RenderPass* pass : passesByMode[normalsMode]) {
        if (pass == nullptr) {
            continue;
        }
        if (pass == &plainPass && litShading) {
            if (programLit == 0) {
                return "lit";
            }
        } else if (*pass->program == 0) {
            return pass == &plainPass ? "plain" : "normals";
        }
        if (pass == &plainPass && uvChecker && programUvChecker == 0) {
            return "checker";
        }
    }
    return nullptr;
}

void RunFrameLoop(GLFWwindow* window, FrameWait wait)
{
    ShaderFileWatch shaderWatch(shaderFilePath, glfwGetTime());
    FramePacing pacing(glfwGetTime(), 60.0);
    while (!glfwWindowShouldClose(window)) {
        if (shaderWatch.Poll(glfwGetTime())) {
            ReloadScenePrograms(shaderWatch.Path().c_str());
        }
        UpdateLearnerValues(window);
        // After a save, and after the lit program's first build at L.
        UpdateErrorBanner(window);
        DrawFrame();
        CaptureDueScreenshots(window);
        glfwSwapBuffers(window);
        if (wait == FrameWait::UntilNextDeadline) {
            glfwWaitEventsTimeout(pacing.WaitAfterFrame(glfwGetTime()));
        } else {
            glfwPollEvents();
        }
    }
}
