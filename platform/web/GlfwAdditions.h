#pragma once

// The GLFW 3.3 calls that emscripten's GLFW (3.2) lacks and Lumivex makes,
// given to every browser-build source that uses GLFW (cmake/WebDependencies
// .cmake includes this first), so that the sources stay as they are.

#ifdef __cplusplus
extern "C" {
#endif

// As GLFW names them; nothing included, so that each source's own order of
// GL and GLFW headers stands.
typedef struct GLFWwindow GLFWwindow;
typedef struct GLFWmonitor GLFWmonitor;

// The page's device pixel ratio, for the canvas and for its one monitor.
void glfwGetWindowContentScale(GLFWwindow* window, float* xscale, float* yscale);
void glfwGetMonitorContentScale(GLFWmonitor* monitor, float* xscale, float* yscale);

#ifdef __cplusplus
}
#endif
