#include "io/SceneMeshes.h"

#include "core/AppState.h"
#include "geom/FloorMesh.h"
#include "geom/SurfaceMesh.h"
#include "geom/VertexLayout.h"
#include "scene/SceneObjects.h"

const char* const kSceneMeshNames[kSceneMeshCount] = {"floor", "surface", "sphere", "cylinder", "torus"};

namespace {

void SetLayout(ExportMesh& mesh, int k, geom::VertexLayout layout, size_t vertexCount, size_t indexCount)
{
    mesh.name = kSceneMeshNames[k];
    mesh.stride = layout.stride;
    mesh.normalAt = layout.normalAt;
    mesh.texAt = layout.texAt;
    mesh.vertices.resize(vertexCount * static_cast<size_t>(layout.stride));
    mesh.indices.resize(indexCount);
}

// A procedural mesh, drawn as n strips laid end to end.
void StripMesh(ExportMesh& mesh, int k, int n, geom::VertexLayout layout, int vertexCount, int indexCount,
               void (*generate)(int, float*, uint32_t*))
{
    SetLayout(mesh, k, layout, static_cast<size_t>(vertexCount), static_cast<size_t>(indexCount));
    generate(n, mesh.vertices.data(), mesh.indices.data());
    mesh.stripLength = indexCount / n;
}

// A shape filled as SetupBuffers fills its buffers with normals, and with
// texture coordinates if `textured`.
void ShapeMesh(ExportMesh& mesh, int k, const GlGeomBase& shape, bool textured)
{
    const int64_t vertexCount = textured ? shape.NumVerticesTextured() : shape.NumVerticesPlain();
    SetLayout(mesh, k, geom::LayoutOf(true, textured), static_cast<size_t>(vertexCount),
              static_cast<size_t>(shape.NumIndices()));
    shape.FillBuffers(mesh.vertices.data(), mesh.indices.data(), 0, mesh.normalAt, mesh.texAt, mesh.stride);
    mesh.stripLength = 0;
}

}  // namespace

void FillSceneMesh(int k, bool textured, ExportMesh& mesh)
{
    const int n = meshResolution;
    ApplyMeshResolution();
    switch (k) {
    case 0:
        StripMesh(mesh, k, n, kFloorLayout, FloorVertexCount(n), FloorIndexCount(n), GenerateFloor);
        break;
    case 1:
        StripMesh(mesh, k, n, kSurfaceLayout, SurfaceVertexCount(n), SurfaceIndexCount(n), GenerateSurface);
        break;
    case 2:
        ShapeMesh(mesh, k, sphereShape, textured);
        break;
    case 3:
        ShapeMesh(mesh, k, cylinderShape, textured);
        break;
    default:
        ShapeMesh(mesh, k, torusShape, textured);
        break;
    }
}

std::vector<ExportMesh> SceneMeshes(bool textured)
{
    std::vector<ExportMesh> meshes(kSceneMeshCount);
    for (int k = 0; k < kSceneMeshCount; k++) {
        FillSceneMesh(k, textured, meshes[k]);
    }
    return meshes;
}
