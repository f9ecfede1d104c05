// Times one vertex pick (scene/VertexPick.h) at the largest counts: the
// sphere of 255 x 255 and the icosphere of 6 subdivisions alone, filling
// about 0.7 of an 800x600 frame's height, and the whole scene at resolution
// 80 from its start view. The
// pointer rests over the sphere, where the most triangles reach into the
// pick's square. No GL.
//
//   taskset -c N build/bench/vertex_pick_bench

#include "geom/GlGeomIcosphere.h"
#include "geom/GlGeomSphere.h"
#include "scene/AppState.h"
#include "scene/MeshArrays.h"
#include "scene/Projection.h"
#include "scene/ShownView.h"
#include "scene/SceneMeshArrays.h"
#include "scene/SceneObjects.h"
#include "scene/SceneTargets.h"
#include "scene/VertexPick.h"
#include "scene/Viewer.h"

#include <benchmark/benchmark.h>

namespace {

const int width = 800, height = 600;

// One shape alone, as the shape lab shows it.
void PickAlone(benchmark::State& state, const GlGeomBase& shape)
{
    MeshArrays mesh;
    FillShapeArrays("shape", shape, state.range(0) != 0, mesh);
    PickTarget target;
    target.mesh = &mesh;
    target.modelview.Translate(0.0, 0.0, -3.6);
    target.drawnTriangles = mesh.TriangleCount();
    const Matrix4d projection = FrustumProjection(width, height);
    VertexPicker picker;
    picker.Reserve(static_cast<size_t>(mesh.VertexCount()), static_cast<size_t>(mesh.TriangleCount()));
    int found = 0;
    for (auto _ : state) {
        const PickedVertex picked = picker.Pick(&target, 1, projection, width, height, 410.0, 290.0, true);
        found += picked.found ? 1 : 0;
        benchmark::DoNotOptimize(picked);
    }
    state.counters["found"] = found > 0 ? 1 : 0;
    state.SetLabel(state.range(0) != 0 ? "textured" : "plain");
}

void SphereAlone(benchmark::State& state)
{
    PickAlone(state, GlGeomSphere(255, 255));
}
BENCHMARK(SphereAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void IcosphereAlone(benchmark::State& state)
{
    PickAlone(state, GlGeomIcosphere(6));
}
BENCHMARK(IcosphereAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void SceneAt80(benchmark::State& state)
{
    ResetAppState();
    meshResolution = 80;
    ApplyMeshResolution();
    RebuildViewMatrix();
    projMatrix = FrustumProjection(width, height);
    SceneMeshArrays arrays;
    arrays.Update(false);
    ShownTargets shown;
    SceneTargets(arrays, -1, shown);
    const PickTarget* targets = shown.targets;
    size_t vertices = 0, triangles = 0;
    for (const PickTarget& t : shown.targets) {
        vertices += static_cast<size_t>(t.mesh->VertexCount());
        triangles += static_cast<size_t>(t.mesh->TriangleCount());
    }
    VertexPicker picker;
    picker.Reserve(vertices, triangles);
    // Over the ellipsoid's north pole, and over the surface.
    const double x = state.range(0) == 0 ? 317.0 : 480.0;
    const double y = state.range(0) == 0 ? 336.0 : 370.0;
    int found = 0;
    for (auto _ : state) {
        const PickedVertex picked = picker.Pick(targets, kSceneTargetCount, projMatrix, width, height, x, y, true);
        found += picked.found ? 1 : 0;
        benchmark::DoNotOptimize(picked);
    }
    state.counters["found"] = found > 0 ? 1 : 0;
    state.SetLabel(state.range(0) == 0 ? "ellipsoid" : "surface");
}
BENCHMARK(SceneAt80)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
