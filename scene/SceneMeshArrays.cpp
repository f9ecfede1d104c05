#include "scene/SceneMeshArrays.h"

#include "core/AppState.h"
#include "geom/FloorMesh.h"
#include "geom/SurfaceMesh.h"
#include "scene/SceneObjects.h"

#include <algorithm>

long long SceneTriangleMax()
{
    ApplyMeshResolution();
    const int n = meshResolution;
    return std::max({static_cast<long long>(FloorTriangleCount(n)), static_cast<long long>(SurfaceTriangleCount(n)),
                     static_cast<long long>(sphereShape.NumIndices() / 3),
                     static_cast<long long>(cylinderShape.NumIndices() / 3),
                     static_cast<long long>(torusShape.NumIndices() / 3)});
}

bool SceneMeshArrays::Update(bool texturedShapes)
{
    const int counts[8] = {meshResolution,           sphereShape.sliceCount,  sphereShape.stackCount,
                           cylinderShape.sliceCount, cylinderShape.stackCount, cylinderShape.ringCount,
                           torusShape.sideCount,     torusShape.ringCount};
    const bool sameCounts = filled_ && std::equal(counts, counts + 8, counts_);
    if (sameCounts && texturedShapes == textured_) {
        return false;
    }
    if (!sameCounts) {
        const int n = meshResolution;
        FillStripArrays("floor", n, kFloorLayout, FloorVertexCount(n), FloorIndexCount(n), GenerateFloor,
                        meshes_[static_cast<int>(SceneMesh::kFloor)]);
        FillStripArrays("surface", n, kSurfaceLayout, SurfaceVertexCount(n), SurfaceIndexCount(n), GenerateSurface,
                        meshes_[static_cast<int>(SceneMesh::kSurface)]);
    }
    FillShapeArrays("sphere", sphereShape, texturedShapes, meshes_[static_cast<int>(SceneMesh::kSphere)]);
    FillShapeArrays("cylinder", cylinderShape, texturedShapes, meshes_[static_cast<int>(SceneMesh::kCylinder)]);
    FillShapeArrays("torus", torusShape, texturedShapes, meshes_[static_cast<int>(SceneMesh::kTorus)]);
    std::copy(counts, counts + 8, counts_);
    filled_ = true;
    textured_ = texturedShapes;
    return true;
}

SceneMeshArrays shownMeshes;

void UpdateShownMeshes(bool texturedShapes)
{
    if (playbackOn || vertexInspector) {
        shownMeshes.Update(texturedShapes);
    } else if (shownMeshes.Filled()) {
        shownMeshes = SceneMeshArrays();
    }
}

geom::FirstTriangles PlaybackOf(SceneMesh mesh)
{
    const MeshArrays& arrays = shownMeshes.Mesh(mesh);
    return geom::FirstTrianglesOf(arrays.Buffer(), arrays.trianglePositions, playbackTriangles);
}
