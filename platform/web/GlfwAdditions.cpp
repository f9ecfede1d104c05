/*
 * Answers both GLFW content-scale queries with the browser's device pixel ratio, the same for x
 * and y; the window or monitor passed is ignored, and either output pointer may be null.
 */
#include "platform/web/GlfwAdditions.h"

#include <emscripten/html5.h>

namespace {

void DevicePixelRatio(float* xscale, float* yscale)
{
    const float ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    if (xscale != nullptr) {
        *xscale = ratio;
    }
    if (yscale != nullptr) {
        *yscale = ratio;
    }
}

}  // namespace

extern "C" void glfwGetWindowContentScale(GLFWwindow*, float* xscale, float* yscale)
{
    DevicePixelRatio(xscale, yscale);
}

extern "C" void glfwGetMonitorContentScale(GLFWmonitor*, float* xscale, float* yscale)
{
    DevicePixelRatio(xscale, yscale);
}
