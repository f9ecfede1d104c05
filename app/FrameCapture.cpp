#include "app/FrameCapture.h"

#include "app/SettledScale.h"
#include "io/AtomicFile.h"
#include "io/Screenshot.h"
#include "scene/AppState.h"
#include "scene/RenderPasses.h"

#include <GLFW/glfw3.h>

#include <cstdio>

namespace {

bool requested = false;
std::string exitPath;
// Kept for the message in ExitScreenshotFailed, since framesToExit is counted down.
int plannedFrames = 0;
int framesToExit = 0;  // 0: no screenshot planned, or its frame is done
bool exitFailed = false;

// A picture missing a pass is not the picture asked for: no file then.
bool AllPassesDrawn()
{
    const char* missing = MissingPassProgram();
    if (missing == nullptr) {
        return true;
    }
    fprintf(stderr, "Screenshot not saved: the %s program, which this picture needs, was not built from %s.\n",
            missing, shaderFilePath.c_str());
    // Where the file is looked for was said at the build, if a block was
    // missing; a file that was read and failed to compile needs no such line.
    return false;
}

void Report(bool written, const std::string& path, const std::string& error)
{
    if (written) {
        printf("Screenshot saved to %s.\n", path.c_str());
    } else {
        fprintf(stderr, "Screenshot not saved: %s.\n", error.c_str());
    }
}

// What runs that died half-way left where the picture goes is put right
// first, and said.
void SayTidied(const std::string& dir)
{
    const std::string tidied = TidyOutputFolder(dir);
    if (!tidied.empty()) {
        printf("%s\n", tidied.c_str());
    }
}

FramePixels ReadFrame(GLFWwindow* window)
{
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    return ReadFramebuffer(width, height);
}

}  // namespace

void RequestScreenshot()
{
    // Several requests before the next capture still give one picture.
    requested = true;
}

void PlanExitScreenshot(const std::string& path, int frames)
{
    exitPath = path;
    plannedFrames = frames;
    framesToExit = frames;
}

void CaptureDueScreenshots(GLFWwindow* window)
{
    if (requested) {
        requested = false;
        if (AllPassesDrawn()) {
            std::string path, error;
            SayTidied("");
            const bool written = WriteNextScreenshot("", ReadFrame(window), &path, &error);
            Report(written, path, error);
        }
    }
    // The frames are counted once the framebuffer has its scale.
    if (framesToExit > 0 && FirstScaleSettled(window) && --framesToExit == 0) {
        exitFailed = true;
        if (AllPassesDrawn()) {
            std::string error;
            SayTidied(FolderOf(exitPath));
            exitFailed = !WritePng(exitPath, ReadFrame(window), &error);
            Report(!exitFailed, exitPath, error);
        }
        glfwSetWindowShouldClose(window, GLFW_TRUE);
    }
}

bool ExitScreenshotFailed()
{
    if (framesToExit > 0) {
        fprintf(stderr, "Screenshot not taken: the window was closed before frame %d, so %s was not written.\n",
                plannedFrames, exitPath.c_str());
        return true;
    }
    return exitFailed;
}
