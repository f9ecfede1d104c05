#include "app/FrameCapture.h"
#include "app/FrameLoop.h"
#include "core/AppState.h"
#include "core/GlDiagnostics.h"
#include "app/GlewLoader.h"
#include "app/KeyControls.h"
#include "scene/Projection.h"
#include "app/StartupText.h"
#include "io/ObjExport.h"
#include "io/Options.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <iostream>

int main(int argc, char** argv)
{
    // Line by line also into a pipe or file, so that the console text keeps
    // its order with the unbuffered diagnostics on standard error.
    setvbuf(stdout, nullptr, _IOLBF, 0);

    // --help, --version and usage errors end here, before any window.
    const ParsedCommandLine commandLine = ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!commandLine.run) {
        return commandLine.exitStatus;
    }
    const Options& options = commandLine.options;
    ApplyOptions(options);
    if (!options.exportDir.empty()) {
        return ExportSceneMeshes(options.exportDir, options.texCoords, std::cout, std::cerr) ? 0 : 1;
    }

    // Installed first so that errors of initialisation and window creation
    // reach the console too.
    glfwSetErrorCallback(OnGlfwError);
    glfwInit();  // a failure shows up as the window creation failing next

    GLFWwindow* window = glfwCreateWindow(options.width, options.height, "Lumivex", nullptr, nullptr);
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

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Polygon mode and culling as the state says (wireframe and culling on
    // unless the command line says otherwise). A freshly linked normals
    // program has cullBackFaces 0, which already matches culling off.
    glPolygonMode(GL_FRONT_AND_BACK, fillMode ? GL_FILL : GL_LINE);
    if (cullEnabled) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
    ReportGlErrors();

    SetupScene();
    // Directly, so the viewport and both projections are set before the
    // first frame whether or not the library reports a size.
    OnResize(window, options.width, options.height);

    if (!options.screenshotFile.empty()) {
        PlanExitScreenshot(options.screenshotFile, options.frames);
    }
    RunFrameLoop(window);

    // The shapes outlive main; their GL names must go while the context does.
    ReleaseSceneShapes();
    glfwTerminate();
    return ExitScreenshotFailed() ? 1 : 0;
}
