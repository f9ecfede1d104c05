// Throughput of the shader source reader on a large file, next to plain
// reading of the same file, which bounds it.
//
//   build/bench/shader_parser_bench

#include "platform/FileReading.h"
#include "shaders/ShaderSource.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// A 32 MB file of typical blocks: a few lines of commentary, then a block of
// indented GLSL lines of ordinary length. Written once, removed at exit.
class LargeShaderFile {
public:
    LargeShaderFile()
    {
        // mkstemp replaces the six X characters in place, so the pattern has to be a writable
        // array, and it holds the real name only after the call. When no file can be made, path_
        // stays empty, which both benchmarks test before they start timing.
        char pattern[] = "/tmp/lumivex-bench-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0) {
            return;
        }
        path_ = pattern;
        std::string body;
        for (int i = 0; i < 40; ++i) {
            body += "    vec3 value" + std::to_string(i) +
                    " = normalize(mat3(modelviewMatrix) * vertexNormal);  // a comment\n";
        }
        std::string file;
        // The size is tested before a block is added, so the file ends on a whole block and passes
        // 32 MB by less than one. A block is roughly 3.4 KB, which gives just under ten thousand
        // blocks, each with its own number in its name.
        for (int block = 0; file.size() < (32u << 20); ++block) {
            file += "Commentary between blocks, ignored by the reader.\n\n";
            file += "#beginglsl vertexshader block" + std::to_string(block) + "\n";
            file += "#version 330 core\nvoid main()\n{\n" + body + "}\n#endglsl\n\n";
        }
        size_ = file.size();
        if (write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size())) {
            path_.clear();
        }
        close(fd);
    }
    ~LargeShaderFile()
    {
        if (!path_.empty()) {
            unlink(path_.c_str());
        }
    }

    const std::string& Path() const { return path_; }
    size_t Size() const { return size_; }

private:
    std::string path_;
    size_t size_ = 0;
};

const LargeShaderFile& File()
{
    // Built at the first call and shared by both benchmarks, so they read the same bytes. Both
    // call this ahead of their timed loops, which keeps the writing out of the results.
    static const LargeShaderFile file;
    return file;
}

void BM_LoadShaderSource(benchmark::State& state)
{
    const LargeShaderFile& file = File();
    if (file.Path().empty()) {
        state.SkipWithError("cannot write the file in /tmp");
        return;
    }
    for (auto _ : state) {
        // The list is static and outlives an iteration. Emptying it here is part of the measured
        // time.
        ShaderSource::shdrInfoList.clear();
        if (!ShaderSource::LoadShaderSource(file.Path().c_str())) {
            state.SkipWithError("the file did not load");
            // After SkipWithError the loop must be left by hand.
            break;
        }
        benchmark::DoNotOptimize(ShaderSource::shdrInfoList.data());
    }
    // Read before the clear below, so it counts the blocks left by the last load.
    state.counters["blocks"] = static_cast<double>(ShaderSource::shdrInfoList.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.Size()));
    ShaderSource::shdrInfoList.clear();
}
BENCHMARK(BM_LoadShaderSource)->Unit(benchmark::kMillisecond);

// Only reading the bytes, in the chunks the reader gets them in.
void BM_ReadFileOnly(benchmark::State& state)
{
    const LargeShaderFile& file = File();
    if (file.Path().empty()) {
        state.SkipWithError("cannot write the file in /tmp");
        return;
    }
    for (auto _ : state) {
        size_t total = 0;
        // Adding up the chunk lengths is the callback's only work, so the time is nearly all
        // reading.
        const auto count = [&total](std::string_view chunk) { total += chunk.size(); };
        if (ReadRegularFile(file.Path(), ShaderSource::kMaxSourceBytes, count) != FileRead::kOk) {
            state.SkipWithError("the file did not read");
            break;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.Size()));
}
BENCHMARK(BM_ReadFileOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
