#pragma once

#include <GL/glew.h>

#include <cstddef>
#include <cstdint>

// Generates a procedural mesh for resolution n into arrays that live for this
// build only, and loads it into its vertex and element buffers
// (GL_STATIC_DRAW), replacing their whole contents and size. The element
// buffer is bound while `vao` is, so the vertex array keeps it; `vao` is left
// bound.
void BuildIndexedMesh(GLuint vao, GLuint vbo, GLuint ebo, int n, size_t vertexFloats, size_t indexCount,
                      void (*generate)(int n, float* vertices, uint32_t* indices));
