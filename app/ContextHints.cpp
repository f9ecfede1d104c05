#include "app/ContextHints.h"

#include "platform/GlApiChoice.h"

#include <GLFW/glfw3.h>

void RequestContextHints()
{
    SetGlApi(GlApiFromEnvironment());
    if (OnGlEs()) {
        // What a WebGL2 page offers; on the desktop, Mesa's ES 3.0 context
        // refuses what WebGL2 refuses, so the web's path can be tried here.
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        // The frame is cleared to alpha 0: a canvas with alpha would show
        // the page through the scene's background.
        glfwWindowHint(GLFW_ALPHA_BITS, 0);
        return;
    }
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
