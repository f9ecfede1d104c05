#pragma once

#include <GL/glew.h>

#include <cstddef>
#include <cstdint>

// Loads a generated mesh into its vertex and element buffers (GL_STATIC_DRAW),
// replacing their whole contents and size. The element buffer is bound while
// `vao` is, so the vertex array keeps it; `vao` is left bound.
void UploadIndexedMesh(GLuint vao, GLuint vbo, GLuint ebo, const float* vertices, size_t vertexFloats,
                       const uint32_t* indices, size_t indexCount);
