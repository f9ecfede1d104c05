#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Points a driver's compile log back into the shader file: a learner reads
// "Lumivex.glsl line 134" instead of counting lines inside a block. GL-free.

// A shader's text as handed to the driver is a run of pieces joined in order,
// each a run of whole lines of a file. Today a shader is one piece, its own
// block; code blocks joined in front of it would be pieces before it.
struct SourcePiece {
    std::string_view text;      // its lines, each ending in "\n"
    std::string_view fileName;  // as it was named to LoadShaderSource
    uint64_t firstLine;         // the file line of the piece's first line
};

// The line number that one line of a compile log points to, in the text the
// driver was given, for the forms drivers write: "0:L(C): ..." (Mesa),
// "0(L) : ..." and "ERROR: 0:L: ..." (or "WARNING: 0:L: ..."). The number
// before L names the source string; the manager hands over one, number 0, so
// any other, a line 0, a number too long to be a line, or any other form is
// unreadable: false.
bool ReadLogLineNumber(std::string_view logLine, uint64_t& line);

// One line "   <file> line <N>\n" for each line of `log` that can be read
// and points into the joined pieces, in the order of the log. A line just
// past the end of the text (where an unexpected end of input is reported)
// names the file line after the last piece's last line. Empty when nothing
// can be read.
std::string FileLinesOfLog(std::string_view log, const SourcePiece* pieces, size_t count);
