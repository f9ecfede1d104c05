#include "scene/MeshBuild.h"

#include <memory>

void BuildIndexedMesh(GLuint vao, GLuint vbo, GLuint ebo, int n, size_t vertexFloats, size_t indexCount,
                      void (*generate)(int n, float* vertices, uint32_t* indices))
{
    std::unique_ptr<float[]> vertices(new float[vertexFloats]);
    std::unique_ptr<uint32_t[]> indices(new uint32_t[indexCount]);
    generate(n, vertices.get(), indices.get());

    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexFloats * sizeof(float)), vertices.get(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint32_t)), indices.get(),
                 GL_STATIC_DRAW);
}
