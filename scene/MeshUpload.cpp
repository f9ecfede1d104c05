/*
 * Copies a caller's vertex and index arrays into GL buffers; the sizes count elements, not bytes,
 * and the arrays may be freed once the call returns.
 */
#include "scene/MeshUpload.h"

void UploadIndexedMesh(GLuint vao, GLuint vbo, GLuint ebo, const float* vertices, size_t vertexFloats,
                       const uint32_t* indices, size_t indexCount)
{
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexFloats * sizeof(float)), vertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint32_t)), indices,
                 GL_STATIC_DRAW);
}
