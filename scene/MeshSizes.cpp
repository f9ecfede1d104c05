/*
 * Computes the vertex and triangle counts of the scene's meshes from meshResolution and the shape
 * objects, without reading any buffer. The checker's state is asked once, so the three shapes are
 * counted in the same numbering.
 */
#include "scene/MeshSizes.h"

#include "geom/FloorMesh.h"
#include "geom/SurfaceMesh.h"
#include "scene/AppState.h"
#include "scene/SceneObjects.h"
#include "scene/UvCheckerProgram.h"

namespace {

MeshSize ShapeSize(const char* name, const GlGeomBase& shape, bool textured)
{
    // The shapes are triangle lists, so three indices make one triangle: 36 indices give 12.
    return {name, textured ? shape.NumVerticesTextured() : shape.NumVerticesPlain(), shape.NumIndices() / 3};
}

}  // namespace

std::array<MeshSize, kSceneMeshCount> DrawnMeshSizes()
{
    const int n = meshResolution;
    const bool textured = UvCheckerDrawsShapes();
    return {{
        {NameOf(SceneMesh::kFloor), FloorVertexCount(n), FloorTriangleCount(n)},
        {NameOf(SceneMesh::kSurface), SurfaceVertexCount(n), SurfaceTriangleCount(n)},
        ShapeSize(NameOf(SceneMesh::kSphere), sphereShape, textured),
        ShapeSize(NameOf(SceneMesh::kCylinder), cylinderShape, textured),
        ShapeSize(NameOf(SceneMesh::kTorus), torusShape, textured),
    }};
}
