#include "app/ContextHints.h"
#include "app/FixedGlState.h"
#include "app/FrameCapture.h"
#include "app/FrameLoop.h"
#include "app/GlewLoader.h"
#include "app/KeyControls.h"
#include "app/MouseControls.h"
#include "app/StartupText.h"
#include "control/Controls.h"
#include "scene/AppState.h"
#include "scene/GlDiagnostics.h"
#include "platform/ProgramIo.h"
#include "io/ObjExport.h"
#include "io/Options.h"
#include "scene/Projection.h"
#include "scene/SceneObjects.h"
#include "scene/ScenePrograms.h"
#include "scene/SceneSetup.h"
#include "ui/ControlPanel.h"
#include "ui/VertexLabels.h"
#include "ui/ErrorBanner.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    LineBufferStandardOutput();

    // --help, --version and usage errors end here, before any window. The
    // arguments as UTF-8, whatever the system gives them as.
    const std::vector<std::string> arguments = CommandLineArguments(argc, argv);
    std::vector<const char*> args;
    for (const std::string& a : arguments) {
        args.push_back(a.c_str());
    }
    const ParsedCommandLine commandLine =
        ParseCommandLine(static_cast<int>(args.size()), args.data(), std::cout, std::cerr);
    if (!commandLine.run) {
        return commandLine.exitStatus;
    }
    const Options& options = commandLine.options;
    if (!options.exportDir.empty()) {
        ApplyOptions(options);  // the resolution; the export draws nothing, so nothing follows up
        return ExportSceneMeshes(options.exportDir, options.texCoords, std::cout, std::cerr) ? 0 : 1;
    }
    // Where set-up reads the shaders from: a place, not a state the keys change.
    if (options.shaderFile) {
        shaderFilePath = *options.shaderFile;
    }

    // Installed first so that errors of initialisation and window creation
    // reach the console too.
    glfwSetErrorCallback(OnGlfwError);
    glfwInit();  // a failure shows up as the window creation failing next
    RequestContextHints();

    GLFWwindow* window = glfwCreateWindow(options.width, options.height, "Lumivex", nullptr, nullptr);
    if (window == nullptr) {
        printf("Failed to create GLFW window!\n");
        return -1;
    }
    NoteWindowOpened();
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

    SetFixedGlState();
    ReportGlErrors();

    SetupScene();
    // Directly, so the viewport and both projections are set before the
    // first frame whether or not the library reports a size.
    OnResize(window, options.width, options.height);
    // The command line's start state, as keys pressed before the first
    // frame would set it. Without options nothing changes and nothing follows.
    CarryOut(ApplyOptions(options));
    if (options.panel) {
        ToggleControlPanel(window);
    }

    const bool screenshotRun = !options.screenshotFile.empty();
    if (screenshotRun) {
        PlanExitScreenshot(options.screenshotFile, options.frames);
    }
    RunFrameLoop(window, screenshotRun ? FrameWait::None : FrameWait::UntilNextDeadline);

    HideErrorBanner();
    ReleaseControlPanel();  // the UI's GL objects go while the context is there
    ReleaseVertexLabels();
    // The shapes outlive main; their GL names must go while the context does.
    ReleaseSceneShapes();
    glfwTerminate();
    return ExitScreenshotFailed() ? 1 : 0;
}
