#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Points a driver's compile log back into the shader file: a learner reads
// the file line instead of counting lines inside a block. GL-free.

// A shader's text as handed to the driver is a run of pieces joined in order,
// each a run of whole lines of a file. Today a shader is one piece, its own
// block; code blocks joined in front of it would be pieces before it.
struct SourcePiece {
    std::string_view text;      // its lines, each ending in "\n"
    std::string_view fileName;  // as it was named to LoadShaderSource
    uint64_t firstLine;         // the file line of the piece's first line
};

// Where one line of a compile log points, in the text the driver was given,
// for the forms drivers write: "0:L(C): ..." (Mesa), "0(L) : ..." and
// "ERROR: 0:L: ..." (or "WARNING: 0:L: ..."). The number before L names the
// source string; the manager hands over one, number 0, so any other, a line
// 0, a number too long to be a line, or any other form is unreadable: false.
struct LogLocation {
    uint64_t line = 0;
    uint64_t column = 0;      // 0 when the form gives none
    std::string_view prefix;  // "ERROR" or "WARNING" for the third form, else empty
    std::string_view rest;    // the text after the location's colon
};
bool ReadLogLocation(std::string_view logLine, LogLocation& location);

// The line number alone, as ReadLogLocation reads it.
bool ReadLogLineNumber(std::string_view logLine, uint64_t& line);

// The piece and the file line that line `line` of the joined pieces lies on.
// A line just past the end of the text (where an unexpected end of input is
// reported) is the file line after the last piece's last line; anything
// beyond: false.
bool FileLineOf(uint64_t line, const SourcePiece* pieces, size_t count, const SourcePiece*& piece,
                uint64_t& fileLine);
