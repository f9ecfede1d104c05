#include "app/FrameLoop.h"

#include "core/AppState.h"
#include "core/GlDiagnostics.h"
#include "scene/SceneDraw.h"
#include "scene/SceneObjects.h"
#include "ui/ControlPanel.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace {

const GLfloat clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
const GLfloat clearDepth = 1.0f;

// One render pass: the program, its modelview uniform, and the drawEdges
// value to set (-1: leave it alone).
struct RenderPass {
    const GLuint* program;
    const GLint* modelviewLoc;
    int drawEdges;
};

const RenderPass plainPass = {&programPlain, &modelviewLocPlain, -1};
const RenderPass normalsWithEdgesPass = {&programNormals, &modelviewLocNormals, 1};
const RenderPass normalsOnlyPass = {&programNormals, &modelviewLocNormals, 0};

// The passes of each normals mode.
const RenderPass* const passesByMode[3][2] = {
    {&plainPass, nullptr},
    {&normalsWithEdgesPass, nullptr},
    {&normalsOnlyPass, &plainPass},
};

void RunPass(const RenderPass& pass)
{
    glUseProgram(*pass.program);
    currentModelviewLoc = *pass.modelviewLoc;
    if (pass.drawEdges >= 0) {
        glUniform1i(drawEdgesLoc, pass.drawEdges);
    }
    DrawSurfaceAndFloor();
    DrawShapes();
}

}  // namespace

void DrawFrame()
{
    glClearBufferfv(GL_COLOR, 0, clearColor);
    glClearBufferfv(GL_DEPTH, 0, &clearDepth);
    for (const RenderPass* pass : passesByMode[normalsMode]) {
        if (pass != nullptr) {
            RunPass(*pass);
        }
    }
    DrawControlPanel();  // no GL call while hidden
    ReportGlErrors();
}

void RunFrameLoop(GLFWwindow* window)
{
    while (!glfwWindowShouldClose(window)) {
        DrawFrame();
        glfwSwapBuffers(window);
        glfwWaitEventsTimeout(1.0 / 60.0);
    }
}
