#include "scene/SceneTargets.h"

#include "core/AppState.h"
#include "scene/SceneDraw.h"

void SceneTargets(const SceneMeshArrays& arrays, long long triangles, PickTarget out[kSceneTargetCount])
{
    const Matrix4d group = ShapeGroupTransform(viewMatrix);
    const Matrix4d modelviews[kSceneTargetCount] = {
        viewMatrix,           SurfaceModelview(viewMatrix), BarModelview(group, false),
        BarModelview(group, true), RingModelview(group),    EllipsoidModelview(group, animPhase)};
    for (int t = 0; t < kSceneTargetCount; t++) {
        const MeshArrays& mesh = arrays.Mesh(kTargetMesh[t]);
        out[t].mesh = &mesh;
        out[t].modelview = modelviews[t];
        out[t].drawnTriangles = triangles < 0 ? mesh.TriangleCount() : triangles;
    }
}
