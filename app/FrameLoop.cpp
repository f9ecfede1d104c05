#include "app/FrameLoop.h"

#include "app/GlDiagnostics.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace {

const GLfloat clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
const GLfloat clearDepth = 1.0f;

}  // namespace

void DrawFrame()
{
    glClearBufferfv(GL_COLOR, 0, clearColor);
    glClearBufferfv(GL_DEPTH, 0, &clearDepth);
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
