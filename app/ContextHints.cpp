#include "app/ContextHints.h"

#include <GLFW/glfw3.h>

void RequestContextHints()
{
    if (!kCoreProfileBuild) {
        return;
    }
    // macOS hands out a legacy 2.1 context unless a core, forward-compatible
    // one of 3.2 or later is asked for, and "#version 330 core" does not
    // compile there. 3.3 is what the shader file declares.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
}
