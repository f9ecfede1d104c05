#include "app/WindowProgram.h"

#include "io/Options.h"
#include "app/ContextHints.h"
#include "app/FixedGlState.h"
#include "app/FrameCapture.h"
#include "app/FrameLoop.h"
#include "app/GlewLoader.h"
#include "app/KeyControls.h"
#include "app/MouseControls.h"
#include "app/SettledScale.h"
#include "app/StartupText.h"
#include "control/Controls.h"
#include "scene/AppState.h"
#include "scene/GlDiagnostics.h"
#include "scene/FollowUps.h"
#include "scene/Projection.h"
#include "scene/SceneObjects.h"
#include "scene/ScenePrograms.h"
#include "scene/SceneSetup.h"
#include "scene/VertexInspector.h"
#include "ui/ControlPanel.h"
#include "ui/VertexLabels.h"
#include "ui/ErrorBanner.h"
#include "ui/InspectorOverlay.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>

int RunWindowProgram(const Options& options)
{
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
    // first frame whether or not the library reports a size: the
    // framebuffer's, which on a high-density screen is larger than the window.
    int framebufferWidth = 0, framebufferHeight = 0;
    glfwGetFramebufferSize(window, &framebufferWidth, &framebufferHeight);
    OnResize(window, framebufferWidth, framebufferHeight);
    // The command line's start state, as keys pressed before the first
    // frame would set it. Without options nothing changes and nothing follows.
    CarryOut(ApplyOptions(options));
    if (options.panel) {
        ToggleControlPanel(window);
    }

    const bool screenshotRun = !options.screenshotFile.empty();
    if (screenshotRun) {
        // Bounded: a window that stays at its first scale gets no event.
        AwaitFirstScale(window, 1.0);
        PlanExitScreenshot(options.screenshotFile, options.frames);
    }
    if (options.pick) {
        FixInspectorPoint(options.pick->first, options.pick->second);
        if (options.screenshotFile.empty()) {
            PlanCloseAfterFrames(1);
        }
    }
    // A --pick run, like a screenshot run, waits for no event between frames.
    RunFrameLoop(window, screenshotRun || options.pick ? FrameWait::None : FrameWait::UntilNextDeadline);
    if (options.pick) {
        // The pick of the last frame drawn, as the screenshot shows it.
        char text[256];
        if (inspectedVertex.found) {
            DescribeVertex(shownMeshes.Mesh(inspectedMesh), inspectedVertex.vertex, text,
                           sizeof text);
        } else {
            std::snprintf(text, sizeof text, "no vertex at %d,%d", options.pick->first, options.pick->second);
        }
        std::printf("%s\n", text);
        std::fflush(stdout);
    }

    HideErrorBanner();
    ReleaseControlPanel();  // the UI's GL objects go while the context is there
    ReleaseVertexLabels();
    ReleaseInspectorOverlay();
    // The shapes outlive main; their GL names must go while the context does.
    ReleaseSceneShapes();
    glfwTerminate();
    return ExitScreenshotFailed() ? 1 : 0;
}
