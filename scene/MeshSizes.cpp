#include "scene/MeshSizes.h"

#include "geom/FloorMesh.h"
#include "geom/SurfaceMesh.h"
#include "scene/AppState.h"
#include "scene/SceneObjects.h"
#include "scene/UvCheckerProgram.h"

namespace {

MeshSize ShapeSize(const char* name, const GlGeomBase& shape, bool textured)
{
    return {name, textured ? shape.NumVerticesTextured() : shape.NumVerticesPlain(), shape.NumIndices() / 3};
}

}  // namespace

std::array<MeshSize, kSceneMeshCount> DrawnMeshSizes()
{
    const int n = meshResolution;
    const bool textured = UvCheckerDrawsShapes();
    return {{
        {"floor", FloorVertexCount(n), FloorTriangleCount(n)},
        {"surface", SurfaceVertexCount(n), SurfaceTriangleCount(n)},
        ShapeSize("sphere", sphereShape, textured),
        ShapeSize("cylinder", cylinderShape, textured),
        ShapeSize("torus", torusShape, textured),
    }};
}
