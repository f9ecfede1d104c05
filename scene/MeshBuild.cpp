/*
 * Regenerates the floor and surface grids at the current meshResolution and loads them into GL
 * buffers that already exist. Both builders only work out sizes and pick a generator;
 * BuildIndexedMesh does the allocation, generation and upload.
 */
#include "scene/MeshBuild.h"

#include "geom/FloorMesh.h"
#include "geom/SurfaceMesh.h"
#include "geom/VertexLayout.h"
#include "scene/AppState.h"
#include "scene/SceneObjects.h"

#include <memory>

void BuildIndexedMesh(GLuint vao, GLuint vbo, GLuint ebo, int n, size_t vertexFloats, size_t indexCount,
                      void (*generate)(int n, float* vertices, uint32_t* indices))
{
    // The arrays start uninitialised, so generate has to write each element counted here. They can
    // go on return because glBufferData copies them.
    std::unique_ptr<float[]> vertices(new float[vertexFloats]);
    std::unique_ptr<uint32_t[]> indices(new uint32_t[indexCount]);
    generate(n, vertices.get(), indices.get());

    glBindVertexArray(vao);
    // Unlike the element buffer, this binding is not part of the vertex array's state, so vbo
    // stays bound afterwards.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexFloats * sizeof(float)), vertices.get(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint32_t)), indices.get(),
                 GL_STATIC_DRAW);
}

void BuildFloorMesh()
{
    const int n = meshResolution;
    BuildIndexedMesh(floorVao, floorVbo, floorEbo, n, kFloorLayout.stride * size_t(FloorVertexCount(n)),
                     FloorIndexCount(n), GenerateFloor);
}

void BuildSurfaceMesh()
{
    const int n = meshResolution;
    BuildIndexedMesh(surfaceVao, surfaceVbo, surfaceEbo, n, kSurfaceLayout.stride * size_t(SurfaceVertexCount(n)),
                     SurfaceIndexCount(n), GenerateSurface);
}
