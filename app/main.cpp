#include "app/FrameLoop.h"
#include "app/GlDiagnostics.h"
#include "app/GlewLoader.h"
#include "app/KeyControls.h"
#include "app/StartupText.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>

int main()
{
    // Installed first so that errors of initialisation and window creation
    // reach the console too.
    glfwSetErrorCallback(OnGlfwError);
    glfwInit();  // a failure shows up as the window creation failing next

    GLFWwindow* window = glfwCreateWindow(800, 600, "Lumivex", nullptr, nullptr);
    if (window == nullptr) {
        printf("Failed to create GLFW window!\n");
        return -1;
    }
    glfwMakeContextCurrent(window);
    if (!LoadGlEntryPoints()) {
        printf("Failed to initialize GLEW!.\n");
        return -1;
    }

    PrintStartupText();

    glfwSetKeyCallback(window, OnKey);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_CULL_FACE);
    ReportGlErrors();

    RunFrameLoop(window);

    glfwTerminate();
    return 0;
}
