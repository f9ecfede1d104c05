// Times each mesh generator writing a whole mesh into ordinary memory,
// beside a memset of the same number of bytes into buffers of the same sizes
// (already touched), and reports the generator's time as a multiple of that
// baseline (counter x_memset; memset_us is the baseline's time).
//
// The GL rows need a display and are skipped without one: gl_build times one
// full SetupBuffers into real mapped buffers; remesh/80 times what a press
// from resolution 79 to 80 rebuilds (the floor, the surface and the three
// shapes), and gives the share of that time spent outside the generators
// (counter driver_share: uploads, mapping, allocation, the driver's copies).
//
//   xvfb-run -a build/bench/geom_bench [--benchmark_filter=...]

#include "bench/BenchGlContext.h"
#include "geom/FloorMesh.h"
#include "geom/GlGeomBox.h"
#include "geom/GlGeomCone.h"
#include "geom/GlGeomCylinder.h"
#include "geom/GlGeomIcosphere.h"
#include "geom/GlGeomPlane.h"
#include "geom/GlGeomSphere.h"
#include "geom/GlGeomTorus.h"
#include "geom/SurfaceMesh.h"
#include "scene/AppState.h"
#include "scene/MeshBuild.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Layout {
    const char* name;
    int normalOffset, texOffset, stride;  // floats
};

// The scene's layout first: positions and normals.
const Layout kLayouts[] = {
    {"normals", 3, -1, 6},
    {"normals+tex", 3, 6, 8},
};

// Mean time of run(), in seconds, over at least 20 runs and 0.1 s.
template <class Run>
double MeanSeconds(Run&& run)
{
    int runs = 0;
    const auto start = Clock::now();
    std::chrono::duration<double> took{};
    while (runs < 20 || took.count() < 0.1) {
        run();
        benchmark::ClobberMemory();
        ++runs;
        took = Clock::now() - start;
    }
    return took.count() / runs;
}

// Times fill(), which writes vertexBytes and indexBytes, against memsets of
// two buffers of those sizes of its own, measured the same way (mean of
// back-to-back runs) before and after it.
template <class Fill>
void TimeAgainstMemset(benchmark::State& state, std::size_t vertexBytes, std::size_t indexBytes,
                       Fill&& fill)
{
    std::vector<unsigned char> plainVertices(vertexBytes, 1), plainIndices(indexBytes, 1);
    const auto memsets = [&] {
        std::memset(plainVertices.data(), 0x5A, plainVertices.size());
        std::memset(plainIndices.data(), 0x5A, plainIndices.size());
    };
    const double memsetBefore = MeanSeconds(memsets);
    const auto start = Clock::now();
    for (auto _ : state) {
        fill();
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> took = Clock::now() - start;
    const double memset = (memsetBefore + MeanSeconds(memsets)) / 2;
    const double seconds = took.count() / double(state.iterations());

    state.SetBytesProcessed(int64_t(vertexBytes + indexBytes) * state.iterations());
    state.counters["memset_us"] = 1e6 * memset;
    state.counters["x_memset"] = seconds / memset;
}

template <class Shape>
void FillShape(benchmark::State& state, const Shape& shape, Layout layout)
{
    const int vertexCount =
        layout.texOffset >= 0 ? shape.NumVerticesTextured() : shape.NumVerticesPlain();
    std::vector<float> vertices(std::size_t(vertexCount) * layout.stride, 1.0f);
    std::vector<uint32_t> indices(shape.NumIndices(), 1u);
    TimeAgainstMemset(state, vertices.size() * sizeof(float), indices.size() * sizeof(uint32_t),
                      [&] {
                          shape.FillBuffers(vertices.data(), indices.data(), 0, layout.normalOffset,
                                            layout.texOffset, layout.stride);
                      });
}

// A procedural mesh of the scene (floor or surface), generated into plain
// arrays as its build does before the upload.
struct SceneMesh {
    int floatsPerVertex;
    int (*vertexCount)(int n);
    int (*indexCount)(int n);
    void (*generate)(int n, float* vertices, uint32_t* indices);
};
const SceneMesh kFloor = {kFloorLayout.stride, FloorVertexCount, FloorIndexCount, GenerateFloor};
const SceneMesh kSurface = {kSurfaceLayout.stride, SurfaceVertexCount, SurfaceIndexCount, GenerateSurface};

void FillSceneMesh(benchmark::State& state, const SceneMesh& mesh, int n)
{
    std::vector<float> vertices(std::size_t(mesh.vertexCount(n)) * mesh.floatsPerVertex, 1.0f);
    std::vector<uint32_t> indices(mesh.indexCount(n), 1u);
    TimeAgainstMemset(state, vertices.size() * sizeof(float), indices.size() * sizeof(uint32_t),
                      [&] { mesh.generate(n, vertices.data(), indices.data()); });
}

template <class Shape>
void BuildMapped(benchmark::State& state, Shape& shape)
{
    if (BenchGlContext() == nullptr) {
        state.SkipWithError("no GL context (is DISPLAY set?)");
        return;
    }
    for (auto _ : state) {
        shape.SetupBuffers(0, 2, -1);
        glFinish();
    }
    shape.Release();
}

// What a press from resolution 79 to 80 rebuilds: the floor and the surface
// at once, the three shapes at their next draw (their SetupBuffers).
// driver_share: the part of that time not spent in the five generators,
// which are timed alone afterwards into plain memory.
void Remesh(benchmark::State& state, int n)
{
    if (BenchGlContext() == nullptr) {
        state.SkipWithError("no GL context (is DISPLAY set?)");
        return;
    }
    static const bool objectsMade = (CreateSceneMeshObjects(), true);
    (void)objectsMade;
    meshResolution = n;
    ApplyMeshResolution();
    GlGeomBase* const shapes[] = {&sphereShape, &cylinderShape, &torusShape};

    const auto start = Clock::now();
    for (auto _ : state) {
        BuildFloorMesh();
        BuildSurfaceMesh();
        for (GlGeomBase* shape : shapes) {
            shape->SetupBuffers(0, 2, -1);
        }
        glFinish();
    }
    const std::chrono::duration<double> took = Clock::now() - start;
    const double seconds = took.count() / double(state.iterations());

    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    std::size_t vertexFloats = std::size_t(FloorVertexCount(n)) * 3 + std::size_t(SurfaceVertexCount(n)) * 6;
    std::size_t indexCount = std::size_t(FloorIndexCount(n)) + std::size_t(SurfaceIndexCount(n));
    for (const GlGeomBase* shape : shapes) {
        vertexFloats += std::size_t(shape->NumVerticesPlain()) * 6;
        indexCount += std::size_t(shape->NumIndices());
    }
    vertices.assign(vertexFloats, 1.0f);
    indices.assign(indexCount, 1u);
    const double generation = MeanSeconds([&] {
        float* v = vertices.data();
        uint32_t* i = indices.data();
        GenerateFloor(n, v, i);
        v += std::size_t(FloorVertexCount(n)) * 3, i += FloorIndexCount(n);
        GenerateSurface(n, v, i);
        v += std::size_t(SurfaceVertexCount(n)) * 6, i += SurfaceIndexCount(n);
        for (const GlGeomBase* shape : shapes) {
            shape->FillBuffers(v, i, 0, 3, -1, 6);
            v += std::size_t(shape->NumVerticesPlain()) * 6, i += shape->NumIndices();
        }
    });
    state.counters["generation_us"] = 1e6 * generation;
    state.counters["driver_share"] = 1.0 - generation / seconds;
    ReleaseSceneShapes();
}

template <class Shape>
void RegisterShape(const char* name, int resolution, const Shape& shape)
{
    for (const Layout& layout : kLayouts) {
        const std::string title =
            std::string("fill/") + name + "/" + std::to_string(resolution) + "/" + layout.name;
        benchmark::RegisterBenchmark(title.c_str(), [&shape, layout](benchmark::State& state) {
            FillShape(state, shape, layout);
        })->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Static, so the registered lambdas may keep references to them.
    static const GlGeomSphere sphere80(80, 80), sphere255(255, 255);
    static const GlGeomCylinder cylinder80(80, 80, 80), cylinder255(255, 255, 255);
    static const GlGeomTorus torus80(80, 80, 0.05f), torus255(255, 255, 0.05f);
    RegisterShape("sphere", 80, sphere80);
    RegisterShape("sphere", 255, sphere255);
    RegisterShape("cylinder", 80, cylinder80);
    RegisterShape("cylinder", 255, cylinder255);
    RegisterShape("torus", 80, torus80);
    RegisterShape("torus", 255, torus255);
    // The shape lab's at their largest counts.
    static const GlGeomCone cone255(255, 255);
    static const GlGeomBox box64(64, false), smoothBox64(64, true);
    static const GlGeomPlane plane255(255, 255);
    static const GlGeomIcosphere icosphere6(6);
    RegisterShape("cone", 255, cone255);
    RegisterShape("box", 64, box64);
    RegisterShape("smooth_box", 64, smoothBox64);
    RegisterShape("plane", 255, plane255);
    RegisterShape("icosphere", 6, icosphere6);
    benchmark::RegisterBenchmark("fill/floor/80", [](benchmark::State& s) {
        FillSceneMesh(s, kFloor, 80);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("fill/surface/80", [](benchmark::State& s) {
        FillSceneMesh(s, kSurface, 80);
    })->Unit(benchmark::kMicrosecond);

    static GlGeomSphere glSphere(255, 255);
    static GlGeomCylinder glCylinder(255, 255, 255);
    static GlGeomTorus glTorus(255, 255, 0.05f);
    benchmark::RegisterBenchmark("gl_build/sphere/255/normals",
                                 [](benchmark::State& s) { BuildMapped(s, glSphere); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("gl_build/cylinder/255/normals",
                                 [](benchmark::State& s) { BuildMapped(s, glCylinder); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("gl_build/torus/255/normals",
                                 [](benchmark::State& s) { BuildMapped(s, glTorus); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("remesh/80", [](benchmark::State& s) { Remesh(s, 80); })
        ->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (BenchGlContext() != nullptr) {
        glfwTerminate();
    }
    return 0;
}
