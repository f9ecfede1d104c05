/*
 * Makes one hidden window and its GL context for the benchmarks to share.
 */
#include "bench/BenchGlContext.h"

#include "app/GlewLoader.h"

#include <GLFW/glfw3.h>

#include <cstdlib>

GLFWwindow* BenchGlContext()
{
    // The initialiser runs once, so a failure is remembered too and later calls return null
    // without trying again.
    static GLFWwindow* window = [] {
        GLFWwindow* w = nullptr;
        if (glfwInit()) {
            glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
            w = glfwCreateWindow(64, 64, "Lumivex benchmark", nullptr, nullptr);
            if (w != nullptr) {
                glfwMakeContextCurrent(w);
                if (!LoadGlEntryPoints()) {
                    glfwDestroyWindow(w);
                    w = nullptr;
                }
            }
            if (w != nullptr) {
                // Harmless after an earlier glfwTerminate, which makes this one return at once.
                std::atexit(glfwTerminate);
            }
        }
        return w;
    }();
    return window;
}
