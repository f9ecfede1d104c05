#include "io/SceneMeshes.h"

#include "scene/AppState.h"
#include "geom/FloorMesh.h"
#include "geom/SurfaceMesh.h"
#include "geom/VertexLayout.h"
#include "scene/MeshSizes.h"
#include "scene/SceneObjects.h"
#include "scene/ShapeLab.h"

namespace {

const char* const kSceneMeshNames[kSceneMeshCount] = {"floor", "surface", "sphere", "cylinder", "torus"};

void SetLayout(ExportMesh& mesh, const char* name, geom::VertexLayout layout, size_t vertexCount,
               size_t indexCount)
{
    mesh.name = name;
    mesh.parameters.clear();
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
    SetLayout(mesh, kSceneMeshNames[k], layout, static_cast<size_t>(vertexCount), static_cast<size_t>(indexCount));
    generate(n, mesh.vertices.data(), mesh.indices.data());
    mesh.stripLength = indexCount / n;
}

// A shape filled as SetupBuffers fills its buffers with normals, and with
// texture coordinates if `textured`.
void ShapeMesh(ExportMesh& mesh, const char* name, const GlGeomBase& shape, bool textured)
{
    const int64_t vertexCount = textured ? shape.NumVerticesTextured() : shape.NumVerticesPlain();
    SetLayout(mesh, name, geom::LayoutOf(true, textured), static_cast<size_t>(vertexCount),
              static_cast<size_t>(shape.NumIndices()));
    shape.FillBuffers(mesh.vertices.data(), mesh.indices.data(), 0, mesh.normalAt, mesh.texAt, mesh.stride);
    mesh.stripLength = 0;
}

}  // namespace

int SceneMeshCount()
{
    return LabMesh(false) != nullptr ? 1 : kSceneMeshCount;
}

const char* SceneMeshName(int k)
{
    return LabMesh(false) != nullptr ? LabShapeName(labState.shape) : kSceneMeshNames[k];
}

void FillSceneMesh(int k, bool textured, ExportMesh& mesh)
{
    if (const GlGeomBase* shape = LabMesh(textured)) {
        ShapeMesh(mesh, LabShapeName(labState.shape), *shape, textured);
        char parameters[128];
        DescribeLabParameters(parameters, sizeof parameters);
        mesh.parameters = parameters;
        return;
    }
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
        ShapeMesh(mesh, kSceneMeshNames[k], sphereShape, textured);
        break;
    case 3:
        ShapeMesh(mesh, kSceneMeshNames[k], cylinderShape, textured);
        break;
    default:
        ShapeMesh(mesh, kSceneMeshNames[k], torusShape, textured);
        break;
    }
}

std::vector<ExportMesh> SceneMeshes(bool textured)
{
    std::vector<ExportMesh> meshes(static_cast<size_t>(SceneMeshCount()));
    for (int k = 0; k < SceneMeshCount(); k++) {
        FillSceneMesh(k, textured, meshes[static_cast<size_t>(k)]);
    }
    return meshes;
}
