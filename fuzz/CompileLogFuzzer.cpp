// libFuzzer target for retelling compile logs in editor form: any bytes as a
// driver's log, against a shader joined from two pieces. Each diagnostic
// must name a line within the pieces' file lines (or the one just after the
// last, for an unexpected end of input), each place once, on one line.
#include "shaders/EditorDiagnostics.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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
    const std::vector<EditorDiagnostic> diagnostics = EditorDiagnosticsOfLog(log, pieces, 2);
    std::set<std::string> places;
    for (const EditorDiagnostic& diagnostic : diagnostics) {
        if (diagnostic.fileName != "Lumivex.glsl" || diagnostic.line < lowest || diagnostic.line > highest) {
            std::abort();
        }
        if (!places.insert(EditorLocation(diagnostic)).second) {
            std::abort();  // a place named twice
        }
        if (EditorLine(diagnostic).find('\n') != std::string::npos) {
            std::abort();
        }
    }
    return 0;
}
