// The bare page Lumivex's page is timed against: a GLFW window on a WebGL2
// context that only clears, each frame, at Lumivex's start size.
//
// Built with -DBARE_DRAW (bench/web_page.js --ladder), a step up: it also
// compiles and links one trivial program at start, its status read back as
// Lumivex reads its own, and draws one triangle with it each frame.
//
// Built with -DFLOOR_COLUMNS=C -DFLOOR_ROWS=R, a floor for the steady frame
// (what any page that draws a 3-D scene pays): the same, but the program draws
// one mesh over the whole canvas with the depth test, a grid of C x R cells
// of two triangles tilted in depth, its matrix uploaded every frame as a
// scene's would be.
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <emscripten/emscripten.h>
#include <math.h>
#include <stdio.h>

#if defined(FLOOR_COLUMNS) && !defined(BARE_DRAW)
#define BARE_DRAW
#endif

static GLFWwindow* window;

#ifdef BARE_DRAW
static GLuint program;
static GLuint vertexArray;

#ifdef FLOOR_COLUMNS
static GLint matrixAt = -1;
static const char* const vertexText =
    "#version 300 es\n"
    "layout (location = 0) in vec3 position;\n"
    "uniform mat4 matrix;\n"
    "void main() { gl_Position = matrix * vec4(position, 1.0); }\n";
#else
static const char* const vertexText =
    "#version 300 es\n"
    "layout (location = 0) in vec2 position;\n"
    "void main() { gl_Position = vec4(position, 0.0, 1.0); }\n";
#endif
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

#ifdef FLOOR_COLUMNS
// The grid: vertex (c, r) is number r * (FLOOR_COLUMNS + 1) + c, for
// c = 0..FLOOR_COLUMNS and r = 0..FLOOR_ROWS, stretched over clip space, its
// depth rising from left to right; cell (c, r) holds the triangles
// (c, r)-(c+1, r)-(c+1, r+1) and (c, r)-(c+1, r+1)-(c, r+1):
//
//   (0,1)--(1,1)--(2,1)
//     |  / |   /  |
//     | /  |  /   |
//   (0,0)--(1,0)--(2,0)
//
// (FLOOR_COLUMNS + 1) * (FLOOR_ROWS + 1) vertices, 6 * FLOOR_COLUMNS * FLOOR_ROWS indices.
#define FLOOR_INDICES (6 * FLOOR_COLUMNS * FLOOR_ROWS)

static void BuildFloorMesh(void)
{
    static GLfloat vertices[(FLOOR_ROWS + 1) * (FLOOR_COLUMNS + 1)][3];
    static GLushort indices[FLOOR_ROWS * FLOOR_COLUMNS][6];
    for (int r = 0; r <= FLOOR_ROWS; r++) {
        for (int c = 0; c <= FLOOR_COLUMNS; c++) {
            GLfloat* v = vertices[r * (FLOOR_COLUMNS + 1) + c];
            v[0] = -1.0f + 2.0f * (GLfloat)c / FLOOR_COLUMNS;
            v[1] = -1.0f + 2.0f * (GLfloat)r / FLOOR_ROWS;
            v[2] = -0.5f + (GLfloat)c / FLOOR_COLUMNS;
        }
    }
    for (int r = 0; r < FLOOR_ROWS; r++) {
        for (int c = 0; c < FLOOR_COLUMNS; c++) {
            const GLushort a = (GLushort)(r * (FLOOR_COLUMNS + 1) + c), b = (GLushort)(a + 1);
            const GLushort d = (GLushort)(a + FLOOR_COLUMNS + 1), e = (GLushort)(d + 1);
            const GLushort cell[6] = {a, b, e, a, e, d};
            for (int k = 0; k < 6; k++) indices[r * FLOOR_COLUMNS + c][k] = cell[k];
        }
    }
    GLuint buffers[2] = {0, 0};
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, 0);
}
#endif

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
#ifdef FLOOR_COLUMNS
    matrixAt = glGetUniformLocation(program, "matrix");
    BuildFloorMesh();
    glEnable(GL_DEPTH_TEST);
#else
    static const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
    GLuint buffer = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, 0);
#endif
    return 1;
}
#endif

static void Frame(void)
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
#ifdef FLOOR_COLUMNS
    // A small sway in depth: the matrix changes every frame, the pixels covered do not.
    const GLfloat sway = 0.1f * (GLfloat)sin(glfwGetTime());
    const GLfloat matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.5f, 0, 0, 0, sway, 1};
    glUseProgram(program);
    glUniformMatrix4fv(matrixAt, 1, GL_FALSE, matrix);
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, FLOOR_INDICES, GL_UNSIGNED_SHORT, 0);
#elif defined(BARE_DRAW)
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
