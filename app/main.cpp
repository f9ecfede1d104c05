#include "app/FrameLoop.h"
#include "core/GlDiagnostics.h"
#include "app/GlewLoader.h"
#include "app/KeyControls.h"
#include "app/MouseControls.h"
#include "scene/Projection.h"
#include "app/StartupText.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "ui/ControlPanel.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>

int main()
{
    // Line by line also into a pipe or file, so that the console text keeps
    // its order with the unbuffered diagnostics on standard error.
    setvbuf(stdout, nullptr, _IOLBF, 0);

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

    glfwSetFramebufferSizeCallback(window, OnResize);
    glfwSetKeyCallback(window, OnKey);
    glfwSetMouseButtonCallback(window, OnMouseButton);
    glfwSetCursorPosCallback(window, OnCursorPos);
    glfwSetScrollCallback(window, OnScroll);
    glfwSetCharCallback(window, OnChar);
    glfwSetCursorEnterCallback(window, OnCursorEnter);
    glfwSetWindowFocusCallback(window, OnWindowFocus);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_CULL_FACE);
    ReportGlErrors();

    SetupScene();
    // Directly, so the viewport and both projections are set before the
    // first frame whether or not the library reports a size.
    OnResize(window, 800, 600);

    RunFrameLoop(window);

    HideControlPanel();  // its GL objects go while the context is there
    // The shapes outlive main; their GL names must go while the context does.
    ReleaseSceneShapes();
    glfwTerminate();
    return 0;
}
