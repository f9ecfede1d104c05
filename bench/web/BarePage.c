// The bare page Lumivex's page is timed against: a GLFW window on a WebGL2
// context that only clears, each frame, at Lumivex's start size.
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <emscripten/emscripten.h>
#include <stdio.h>

static GLFWwindow* window;

static void Frame(void)
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwSwapBuffers(window);
    glfwPollEvents();
}

int main(void)
{
    if (!glfwInit()) {
        fprintf(stderr, "bare page: glfwInit failed\n");
        return 1;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    window = glfwCreateWindow(800, 600, "bare", NULL, NULL);
    if (!window) {
        fprintf(stderr, "bare page: glfwCreateWindow failed\n");
        return 1;
    }
    glfwMakeContextCurrent(window);
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
