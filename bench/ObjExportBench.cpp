// The OBJ export at resolution 80 with texture coordinates, against a plain
// write of the same bytes (fopen, one fwrite, fclose for each of the five
// files) into the same folder:
//   writer  WriteObj of the five meshes into five files: formatting and writing
//   export  ExportSceneMeshes as --export runs it: the meshes generated, the
//           targets checked, the files written and named
//   plain   the same bytes written plainly
// Counter x_plain: the row's time as a multiple of plain's.
//
//   build/bench/obj_export_bench [--benchmark_repetitions=N]

#include "control/Controls.h"
#include "io/ObjExport.h"
#include "scene/AppState.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Fixture {
    std::string dir;
    std::vector<ExportMesh> meshes;
    std::vector<std::string> bytes;  // each file as the writer writes it
    size_t total = 0;

    Fixture()
    {
        char pattern[] = "/tmp/lumivex-bench-XXXXXX";
        dir = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
        SetMeshResolution(80);
        meshes = SceneMeshes(true);
        for (const ExportMesh& mesh : meshes) {
            const std::string path = Path(mesh);
            FILE* file = std::fopen(path.c_str(), "wb");
            WriteObj(file, mesh, 80);
            std::fclose(file);
            FILE* in = std::fopen(path.c_str(), "rb");
            std::string content;
            char chunk[1 << 16];
            for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) {
                content.append(chunk, n);
            }
            std::fclose(in);
            total += content.size();
            bytes.push_back(std::move(content));
        }
    }
    ~Fixture()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::string Path(const ExportMesh& mesh) const { return dir + "/" + mesh.name + ".obj"; }
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

void WriteWithObjWriter(const Fixture& f)
{
    for (const ExportMesh& mesh : f.meshes) {
        FILE* file = std::fopen(f.Path(mesh).c_str(), "wb");
        WriteObj(file, mesh, 80);
        std::fclose(file);
    }
}

void WritePlainly(const Fixture& f)
{
    for (size_t k = 0; k < f.meshes.size(); k++) {
        FILE* file = std::fopen(f.Path(f.meshes[k]).c_str(), "wb");
        std::fwrite(f.bytes[k].data(), 1, f.bytes[k].size(), file);
        std::fclose(file);
    }
}

void ExportWhole(const Fixture& f)
{
    std::ostringstream out, err;
    ExportSceneMeshes(f.dir, true, out, err);
}

// Median of 15 runs of `run`, in seconds: the baseline's own measure.
template <class Run>
double MedianSeconds(Run&& run)
{
    std::vector<double> times;
    for (int k = 0; k < 15; k++) {
        const auto start = Clock::now();
        run();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

template <void (*Write)(const Fixture&)>
void BM_Export(benchmark::State& state)
{
    const Fixture& f = TheFixture();
    for (auto _ : state) {
        Write(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.total));
    state.counters["MB"] = static_cast<double>(f.total) / 1e6;
    const double plain = MedianSeconds([&] { WritePlainly(f); });
    const double mine = MedianSeconds([&] { Write(f); });
    state.counters["x_plain"] = mine / plain;
}

BENCHMARK_TEMPLATE(BM_Export, WriteWithObjWriter)->Name("writer/80")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Export, ExportWhole)->Name("export/80")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Export, WritePlainly)->Name("plain/80")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
