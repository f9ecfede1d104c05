// Times each mesh generator writing a whole shape into ordinary memory,
// beside a memset of the same number of bytes into the same (already
// touched) buffers, and reports the generator's time as a multiple of that
// baseline (counter x_memset; memset_us is the baseline's time). The GL rows time one full SetupBuffers into
// real mapped buffers, for information; without a display they are skipped.
//
//   build/bench/geom_bench [--benchmark_filter=...]

#include "bench/BenchGlContext.h"
#include "geom/GlGeomCylinder.h"
#include "geom/GlGeomSphere.h"
#include "geom/GlGeomTorus.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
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

// Mean time of memsets of both buffers, in seconds, over at least 20 runs
// and 0.1 s.
double MemsetSeconds(std::vector<unsigned char>& vertices, std::vector<unsigned char>& indices)
{
    int runs = 0;
    const auto start = Clock::now();
    std::chrono::duration<double> took{};
    while (runs < 20 || took.count() < 0.1) {
        std::memset(vertices.data(), 0x5A, vertices.size());
        std::memset(indices.data(), 0x5A, indices.size());
        benchmark::ClobberMemory();
        ++runs;
        took = Clock::now() - start;
    }
    return took.count() / runs;
}

template <class Shape>
void Generate(benchmark::State& state, const Shape& shape, Layout layout)
{
    const int vertexCount =
        layout.texOffset >= 0 ? shape.NumVerticesTextured() : shape.NumVerticesPlain();
    std::vector<float> vertices(std::size_t(vertexCount) * layout.stride, 1.0f);
    std::vector<uint32_t> indices(shape.NumIndices(), 1u);
    const std::size_t vertexBytes = vertices.size() * sizeof(float);
    const std::size_t indexBytes = indices.size() * sizeof(uint32_t);

    // The baseline writes buffers of its own of the same sizes, touched
    // before timing, measured like the fill (mean of back-to-back runs),
    // before and after it.
    std::vector<unsigned char> plainVertices(vertexBytes, 1), plainIndices(indexBytes, 1);
    const double memsetBefore = MemsetSeconds(plainVertices, plainIndices);
    const auto start = Clock::now();
    for (auto _ : state) {
        shape.FillBuffers(vertices.data(), indices.data(), 0, layout.normalOffset,
                          layout.texOffset, layout.stride);
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> took = Clock::now() - start;
    const double memset = (memsetBefore + MemsetSeconds(plainVertices, plainIndices)) / 2;
    const double fill = took.count() / double(state.iterations());

    state.SetBytesProcessed(int64_t(vertexBytes + indexBytes) * state.iterations());
    state.counters["memset_us"] = 1e6 * memset;
    state.counters["x_memset"] = fill / memset;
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

template <class Shape>
void RegisterShape(const char* name, int resolution, const Shape& shape)
{
    for (const Layout& layout : kLayouts) {
        const std::string title =
            std::string("fill/") + name + "/" + std::to_string(resolution) + "/" + layout.name;
        benchmark::RegisterBenchmark(title.c_str(), [&shape, layout](benchmark::State& state) {
            Generate(state, shape, layout);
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
