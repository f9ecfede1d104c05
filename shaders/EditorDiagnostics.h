#pragma once

#include "shaders/CompileLogLocations.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A driver's compile log retold in the form compilers use,
// "Lumivex.glsl:228:37: error: `toLigh' undeclared", which GNU-style editors
// (Vim's quickfix, Emacs's compilation mode, VS Code's problem matchers) jump
// to. GL-free.

struct EditorDiagnostic {
    std::string fileName;  // as the shader's file was named to the reader
    uint64_t line = 0;     // in that file
    uint64_t column = 0;   // in characters of that line, from 1 (shaders/FileColumns.h); 0 when the driver gives none
    std::string severity;  // the driver's own word, lower case: "error", "warning", ...
    std::string message;   // the driver's text after it
};

// One diagnostic for each distinct location (file, line, column) that the
// log's lines name within the pieces, in the order of the log, holding the
// first message there. A line that only continues a message adds none:
// another line at the same location, or one whose text after the severity is
// indented, as Mesa's list after "candidates are:" is. Lines that name no
// readable location are left out; a log that names none gives none.
std::vector<EditorDiagnostic> EditorDiagnosticsOfLog(std::string_view log, const SourcePiece* pieces, size_t count);

// "<file>:<line>[:<column>]: <severity>: <message>", without a line end.
std::string EditorLine(const EditorDiagnostic& diagnostic);

// "<file>:<line>[:<column>]", what tells two diagnostics' places apart.
std::string EditorLocation(const EditorDiagnostic& diagnostic);
