/*
 * Lists the draws of the current view as mesh, modelview and triangle count, for the lab's single
 * shape or for the whole scene.
 */
#include "scene/SceneTargets.h"

#include "scene/AppState.h"
#include "scene/SceneDraw.h"
#include "scene/ShapeLab.h"

void SceneTargets(const SceneMeshArrays& arrays, long long triangles, ShownTargets& out)
{
    const auto place = [&](int t, SceneMesh mesh, const Matrix4d& modelview) {
        const MeshArrays& arraysOf = arrays.Mesh(mesh);
        // Only a pointer is kept, so arrays must outlive out.
        out.targets[t].mesh = &arraysOf;
        out.targets[t].modelview = modelview;
        out.targets[t].drawnTriangles = triangles < 0 ? arraysOf.TriangleCount() : triangles;
        out.meshes[t] = mesh;
    };
    if (LabShown()) {
        out.count = 1;
        place(0, SceneMesh::kLabShape, LabModelview(viewMatrix, projMatrix));
        return;
    }
    const Matrix4d group = ShapeGroupTransform(viewMatrix);
    // Entry t is paired with kTargetMesh[t] below, so both orders must agree. The bar appears
    // twice, once per value of its flag.
    const Matrix4d modelviews[kSceneTargetCount] = {
        viewMatrix,           SurfaceModelview(viewMatrix), BarModelview(group, false),
        BarModelview(group, true), RingModelview(group),    EllipsoidModelview(group, animPhase)};
    out.count = kSceneTargetCount;
    for (int t = 0; t < kSceneTargetCount; t++) {
        place(t, kTargetMesh[t], modelviews[t]);
    }
}
