// libFuzzer target for the shader source reader: each input is written to a
// file and read with LoadShaderSource into an empty registry. Links no GL:
// the reader makes no GL calls.

#include "shaders/ShaderSource.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>

namespace {

int inputFd = -1;
std::string inputPath;

// Replaces the whole content of the input file with the bytes given.
bool WriteInput(const uint8_t* data, size_t size)
{
    if (ftruncate(inputFd, 0) != 0) {
        return false;
    }
    for (size_t done = 0; done < size;) {
        const ssize_t n = pwrite(inputFd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The input file is an anonymous one in memory, which the reader opens
    // by its /proc/self/fd path. It has no name in any directory, so however
    // the run ends (Ctrl-C, SIGTERM, a crash found, all of which libFuzzer
    // ends with _Exit, past any atexit cleanup) nothing is left behind, and
    // processes side by side cannot collide.
    inputFd = memfd_create("lumivex-fuzz-input.glsl", MFD_CLOEXEC);
    if (inputFd < 0) {
        std::perror("shader_source_fuzzer: memfd_create");
        std::exit(1);
    }
    inputPath = "/proc/self/fd/" + std::to_string(inputFd);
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
    if (!WriteInput(data, size)) {
        return 0;
    }

    ShaderSource::shdrInfoList.clear();
    const bool loaded = ShaderSource::LoadShaderSource(inputPath.c_str());

    // What holds for every input: success means at least one block; types
    // are in the table; names are unique; every non-empty text ends a line.
    if (loaded && ShaderSource::shdrInfoList.empty()) {
        __builtin_trap();
    }
    std::unordered_set<std::string> names;
    for (const ShdrInfo& info : ShaderSource::shdrInfoList) {
        if (info.typeIndex < 0 || info.typeIndex > 3 || !names.insert(info.name).second || info.shader != 0 ||
            (!info.source.empty() && info.source.back() != '\n')) {
            __builtin_trap();
        }
    }
    ShaderSource::shdrInfoList.clear();
    return 0;
}
