// A float's shortest text, on the floats of the export at resolution 80
// with texture coordinates (every float of the five meshes, in order):
//   shortest_float   core/ShortestFloat.h
//   decimal_text     ShortestDecimal (core/DecimalText.h), as the export calls it
//   to_chars         std::to_chars
// Counter per_float: the time of one float (the few that ShortestFloat
// leaves over are not written in its row).
//
//   build/bench/shortest_float_bench [--benchmark_repetitions=N]

#include "control/Controls.h"
#include "core/DecimalText.h"
#include "core/ShortestFloat.h"
#include "io/SceneMeshes.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <vector>

namespace {

const std::vector<float>& ExportFloats()
{
    static const std::vector<float> floats = [] {
        SetMeshResolution(80);
        std::vector<float> all;
        for (const ExportMesh& mesh : SceneMeshes(true)) {
            all.insert(all.end(), mesh.vertices.begin(), mesh.vertices.end());
        }
        return all;
    }();
    return floats;
}

template <class Write>
void Run(benchmark::State& state, Write write)
{
    const std::vector<float>& floats = ExportFloats();
    char text[64];
    size_t length = 0;
    for (auto _ : state) {
        for (float value : floats) {
            length += static_cast<size_t>(write(text, value) - text);
            benchmark::DoNotOptimize(text);
        }
    }
    benchmark::DoNotOptimize(length);
    state.counters["per_float"] = benchmark::Counter(static_cast<double>(floats.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_shortest_float(benchmark::State& state)
{
    Run(state, [](char* at, float value) {
        char* end = ShortestFloat(at, value);
        return end != nullptr ? end : at;
    });
}
void BM_decimal_text(benchmark::State& state)
{
    Run(state, [](char* at, float value) { return ShortestDecimal(at, value); });
}
void BM_to_chars(benchmark::State& state)
{
    Run(state, [](char* at, float value) { return std::to_chars(at, at + 64, value).ptr; });
}

BENCHMARK(BM_shortest_float)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_decimal_text)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_to_chars)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
