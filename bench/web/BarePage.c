// The bare page Lumivex's page is timed against: a GLFW window on a WebGL2
// context that only clears, each frame, at Lumivex's start size.
//
// Built with -DBARE_DRAW (bench/web_page.js --ladder), a step up: it also
// compiles and links one trivial program at start, its status read back as
// Lumivex reads its own, and draws one triangle with it each frame.
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <emscripten/emscripten.h>
#include <stdio.h>

static GLFWwindow* window;

#ifdef BARE_DRAW
static GLuint program;
static GLuint vertexArray;

static const char* const vertexText =
    "#version 300 es\n"
    "layout (location = 0) in vec2 position;\n"
    "void main() { gl_Position = vec4(position, 0.0, 1.0); }\n";
static const char* const fragmentText =
    "#version 300 es\n"
    "precision mediump float;\n"
    "out vec4 colour;\n"
    "void main() { colour = vec4(1.0, 0.5, 0.2, 1.0); }\n";

static GLuint Compile(GLenum type, const char* text)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, NULL);
    glCompileShader(shader);
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (!status) {
        fprintf(stderr, "bare page: a shader did not compile\n");
    }
    return shader;
}

static int MakeProgram(void)
{
    program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, vertexText));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, fragmentText));
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        fprintf(stderr, "bare page: the program did not link\n");
        return 0;
    }
    static const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
    GLuint buffer = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, 0);
    return 1;
}
#endif

static void Frame(void)
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
#ifdef BARE_DRAW
    glUseProgram(program);
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
#endif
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
#ifdef BARE_DRAW
    if (!MakeProgram()) {
        return 1;
    }
#endif
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
