// libFuzzer target for reading compile logs back into file lines: any bytes
// as a driver's log, against a shader joined from two pieces. Each line
// produced must name a line within the pieces' file lines (or the one just
// after the last, for an unexpected end of input).
#include "shaders/CompileLogLocations.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

const SourcePiece pieces[] = {
    {"#version 330 core\nin vec3 a;\n", "Lumivex.glsl", 40},
    {"void main()\n{\n    gl_Position = vec4(a, 1.0);\n}\n", "Lumivex.glsl", 12},
};
const uint64_t lowest = 12, highest = 41 + 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view log(reinterpret_cast<const char*>(data), size);
    const std::string lines = FileLinesOfLog(log, pieces, 2);
    const std::string_view prefix = "   Lumivex.glsl line ";
    for (size_t at = 0; at < lines.size();) {
        const size_t end = lines.find('\n', at);
        if (end == std::string::npos || lines.compare(at, prefix.size(), prefix) != 0) {
            std::abort();  // every line is whole and names the file
        }
        const uint64_t n = std::strtoull(lines.c_str() + at + prefix.size(), nullptr, 10);
        if (n < lowest || n > highest) {
            std::abort();
        }
        at = end + 1;
    }
    return 0;
}
