// A floor for the steady frame: what any page that draws a 3-D scene pays
// on the same rasteriser, beside the bare page that only clears. A GLFW
// window on a WebGL2 context, at Lumivex's start size, that each frame clears
// colour and depth and draws one mesh with one trivial program and the depth
// test: a grid of FLOOR_COLUMNS x FLOOR_ROWS cells (build definitions) of two
// triangles each over the whole canvas, tilted in depth, its matrix uploaded
// every frame as a scene's would be.
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <emscripten/emscripten.h>
#include <math.h>
#include <stdio.h>

#ifndef FLOOR_COLUMNS
#define FLOOR_COLUMNS 1
#endif
#ifndef FLOOR_ROWS
#define FLOOR_ROWS 1
#endif
#define TRIANGLES (2 * FLOOR_COLUMNS * FLOOR_ROWS)

static GLFWwindow* window;
static GLint matrixAt = -1;

static const char* const vertexSource =
    "#version 300 es\n"
    "layout(location = 0) in vec3 position;\n"
    "uniform mat4 matrix;\n"
    "void main() { gl_Position = matrix * vec4(position, 1.0); }\n";
static const char* const fragmentSource =
    "#version 300 es\n"
    "precision mediump float;\n"
    "out vec4 color;\n"
    "void main() { color = vec4(0.8, 0.6, 0.2, 1.0); }\n";

static GLuint Compile(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    GLint ok = 0;
    glShaderSource(shader, 1, &source, NULL);
    glCompileShader(shader);
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok ? shader : 0;
}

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
// (FLOOR_COLUMNS + 1) * (FLOOR_ROWS + 1) vertices, 3 * TRIANGLES indices.
static int BuildMesh(void)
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
    GLuint vao = 0, buffers[2] = {0, 0};
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, 0);
    glEnableVertexAttribArray(0);

    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource), fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = glCreateProgram();
    GLint ok = 0;
    if (vs == 0 || fs == 0 || program == 0) return 0;
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) return 0;
    glUseProgram(program);
    matrixAt = glGetUniformLocation(program, "matrix");
    glEnable(GL_DEPTH_TEST);
    return 1;
}

static void Frame(void)
{
    // A small sway in depth: the matrix changes every frame, the pixels covered do not.
    const GLfloat s = 0.1f * (GLfloat)sin(glfwGetTime());
    const GLfloat matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.5f, 0, 0, 0, s, 1};
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUniformMatrix4fv(matrixAt, 1, GL_FALSE, matrix);
    glDrawElements(GL_TRIANGLES, 3 * TRIANGLES, GL_UNSIGNED_SHORT, 0);
    glfwSwapBuffers(window);
    glfwPollEvents();
}

int main(void)
{
    if (!glfwInit()) {
        fprintf(stderr, "floor page: glfwInit failed\n");
        return 1;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    window = glfwCreateWindow(800, 600, "floor", NULL, NULL);
    if (!window) {
        fprintf(stderr, "floor page: glfwCreateWindow failed\n");
        return 1;
    }
    glfwMakeContextCurrent(window);
    if (!BuildMesh()) {
        fprintf(stderr, "floor page: the mesh or its program did not build\n");
        return 1;
    }
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
