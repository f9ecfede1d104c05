#include "app/FrameCapture.h"

#include "io/Screenshot.h"

#include <GLFW/glfw3.h>

#include <cstdio>

namespace {

bool requested = false;
std::string exitPath;
int framesToExit = 0;  // 0: no screenshot planned
bool exitFailed = false;

// Writes the frame and reports it; false when it could not be written.
bool Capture(GLFWwindow* window, const std::string& path)
{
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    std::string error;
    if (!WritePng(path, ReadFramebuffer(width, height), &error)) {
        fprintf(stderr, "Screenshot not saved: %s.\n", error.c_str());
        return false;
    }
    printf("Screenshot saved to %s.\n", path.c_str());
    return true;
}

}  // namespace

void RequestScreenshot()
{
    requested = true;
}

void PlanExitScreenshot(const std::string& path, int frames)
{
    exitPath = path;
    framesToExit = frames;
}

void CaptureDueScreenshots(GLFWwindow* window)
{
    if (requested) {
        requested = false;
        Capture(window, FirstFreeScreenshotName());
    }
    if (framesToExit > 0 && --framesToExit == 0) {
        exitFailed = !Capture(window, exitPath);
        glfwSetWindowShouldClose(window, GLFW_TRUE);
    }
}

bool ExitScreenshotFailed()
{
    return exitFailed;
}
