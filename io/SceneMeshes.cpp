/*
 * Turns the shapes on show into plain vertex and index arrays, or just their sizes. Sizing and
 * filling both start from the same recipe, which picks the layout, the counts and the source of
 * the data, so the two agree as long as the resolution and the lab state stay the same between
 * them. Those are shared globals, read afresh on each call, and asking for a recipe can itself
 * remesh the shared shapes.
 */
#include "io/SceneMeshes.h"

#include "scene/AppState.h"
#include "geom/FloorMesh.h"
#include "geom/SurfaceMesh.h"
#include "geom/VertexLayout.h"
#include "scene/MeshSizes.h"
#include "scene/SceneObjects.h"
#include "scene/ShapeLab.h"

#include <cstdint>

namespace {

// What mesh k is made of: its layout and counts, and how it is generated
// (a strip generator at the resolution, or a shape filled as SetupBuffers
// fills its buffers).
struct MeshRecipe {
    geom::VertexLayout layout;
    int64_t vertexCount = 0;
    int64_t indexCount = 0;
    void (*generate)(int, float*, uint32_t*) = nullptr;  // strips, n of them
    // Borrowed, not owned: it points at a shape that lives elsewhere. Exactly one of this and
    // generate is set, and FillSceneMesh branches on it.
    const GlGeomBase* shape = nullptr;                  // otherwise
};

MeshRecipe ShapeRecipe(const GlGeomBase& shape, bool textured)
{
    // The vertex count has to follow the same flag as the layout, because the arrays are sized
    // from their product.
    return {geom::LayoutOf(true, textured), textured ? shape.NumVerticesTextured() : shape.NumVerticesPlain(),
            shape.NumIndices(), nullptr, &shape};
}

MeshRecipe RecipeOf(int k, bool textured)
{
    // The lab comes first and ignores k, since it has only one mesh.
    if (const GlGeomBase* shape = LabMesh(textured)) {
        return ShapeRecipe(*shape, textured);
    }
    const int n = meshResolution;
    // Must run before the shape counts below are read, or they would describe the previous
    // resolution.
    ApplyMeshResolution();
    switch (k) {
    case 0:
        return {kFloorLayout, FloorVertexCount(n), FloorIndexCount(n), GenerateFloor, nullptr};
    case 1:
        return {kSurfaceLayout, SurfaceVertexCount(n), SurfaceIndexCount(n), GenerateSurface, nullptr};
    case 2:
        return ShapeRecipe(sphereShape, textured);
    case 3:
        return ShapeRecipe(cylinderShape, textured);
    default:
        return ShapeRecipe(torusShape, textured);
    }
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

SceneMeshSize SizeOfSceneMesh(int k, bool textured)
{
    const MeshRecipe recipe = RecipeOf(k, textured);
    // Floats are vertices times stride: 100 vertices of 6 floats need 600.
    return {static_cast<size_t>(recipe.vertexCount), static_cast<size_t>(recipe.vertexCount) * static_cast<size_t>(recipe.layout.stride),
            static_cast<size_t>(recipe.indexCount)};
}

void FillSceneMesh(int k, bool textured, ExportMesh& mesh)
{
    const MeshRecipe recipe = RecipeOf(k, textured);
    mesh.name = SceneMeshName(k);
    mesh.stride = recipe.layout.stride;
    mesh.normalAt = recipe.layout.normalAt;
    mesh.texAt = recipe.layout.texAt;
    // Emptied first, so that arrays too small for this mesh are not copied as they grow.
    mesh.vertices.clear();
    mesh.vertices.resize(static_cast<size_t>(recipe.vertexCount) * static_cast<size_t>(recipe.layout.stride));
    mesh.indices.clear();
    mesh.indices.resize(static_cast<size_t>(recipe.indexCount));
    // A reused mesh may still hold the text of an earlier lab shape.
    mesh.parameters.clear();
    if (recipe.shape != nullptr) {
        recipe.shape->FillBuffers(mesh.vertices.data(), mesh.indices.data(), 0, mesh.normalAt, mesh.texAt,
                                  mesh.stride);
        mesh.stripLength = 0;
    } else {
        const int n = meshResolution;
        recipe.generate(n, mesh.vertices.data(), mesh.indices.data());
        // The indices split evenly over n strips: 40 indices at n = 4 give strips of 10.
        mesh.stripLength = static_cast<int>(recipe.indexCount) / n;
    }
    if (LabMesh(false) != nullptr) {
        char parameters[128];
        DescribeLabParameters(parameters, sizeof parameters);
        mesh.parameters = parameters;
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
