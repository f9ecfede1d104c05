// libFuzzer target for the shader source reader: each input is written to a
// file and read with LoadShaderSource into an empty registry. Needs no GL:
// the reader makes no GL calls.

#include "shaders/GlShaderMgr.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>

namespace {

std::string inputPath;

void RemoveInputFile()
{
    unlink(inputPath.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // One file per process, in memory where possible (libFuzzer may run
    // several processes side by side).
    const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    inputPath = std::string(dir) + "/lumivex-fuzz-" + std::to_string(getpid()) + ".glsl";
    std::atexit(RemoveInputFile);
    // The reader reports most inputs as malformed; those messages would
    // swamp the fuzzer's output and slow it. Sanitizer reports are written
    // to file descriptor 2 directly, not through this stream, so they stay.
    std::FILE* sink = std::fopen("/dev/null", "w");
    if (sink != nullptr) {
        stderr = sink;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::FILE* out = std::fopen(inputPath.c_str(), "wb");
    if (out == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, out);
    std::fclose(out);

    GlShaderMgr::shdrInfoList.clear();
    const bool loaded = GlShaderMgr::LoadShaderSource(inputPath.c_str());

    // What holds for every input: success means at least one block; types
    // are in the table; names are unique; every non-empty text ends a line.
    if (loaded && GlShaderMgr::shdrInfoList.empty()) {
        __builtin_trap();
    }
    std::unordered_set<std::string> names;
    for (const ShdrInfo& info : GlShaderMgr::shdrInfoList) {
        if (info.typeIndex < 0 || info.typeIndex > 3 || !names.insert(info.name).second || info.shader != 0 ||
            (!info.source.empty() && info.source.back() != '\n')) {
            __builtin_trap();
        }
    }
    GlShaderMgr::shdrInfoList.clear();
    return 0;
}
