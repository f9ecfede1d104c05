/*
 * Remembers the window's scale at the start and compares later readings with it; once the wait
 * ends, it stays ended until the next AwaitFirstScale.
 */
#include "app/SettledScale.h"

#include <GLFW/glfw3.h>

namespace {

bool awaiting = false;
float startScale = 1.0f;
double deadline = 0.0;

float WindowScale(GLFWwindow* window)
{
    float x = 1.0f, y = 1.0f;
    glfwGetWindowContentScale(window, &x, &y);
    return x;
}

}  // namespace

void AwaitFirstScale(GLFWwindow* window, double boundSeconds)
{
    startScale = WindowScale(window);
    awaiting = false;
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    for (int i = 0; i < count; ++i) {
        float x = 1.0f, y = 1.0f;
        glfwGetMonitorContentScale(monitors[i], &x, &y);
        // One differing monitor is enough: with the window at 1 and monitors at 1 and 2, a wait
        // starts.
        awaiting = awaiting || x != startScale;
    }
    deadline = glfwGetTime() + boundSeconds;
}

bool FirstScaleSettled(GLFWwindow* window)
{
    if (awaiting && (WindowScale(window) != startScale || glfwGetTime() >= deadline)) {
        awaiting = false;
    }
    return !awaiting;
}
