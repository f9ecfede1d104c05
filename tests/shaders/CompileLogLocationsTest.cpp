// Reading compile-log locations and mapping them to file lines, without GL.

#include "shaders/CompileLogLocations.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// In the table a line of 0 stands for a refused log line, so "0:0(0)" must fail too: lines count
// from 1. The near misses each break one detail of an accepted form, such as a missing colon, an
// indent or a source string other than 0.
TEST(CompileLogLocations, ReadsTheLineOfEachDriversFormAndNothingElse)
{
    const struct {
        const char* logLine;
        uint64_t line;  // 0: unreadable
    } cases[] = {
        {"0:56(2): error: syntax error, unexpected IDENTIFIER, expecting ',' or ';'", 56},
        {"0:13(58): warning: `x' used uninitialized", 13},
        {"0(134) : error C0000: syntax error, unexpected identifier", 134},
        {"0(7): error C1008: undefined variable", 7},
        {"ERROR: 0:12: 'x' : undeclared identifier", 12},
        {"WARNING: 0:3: extension not supported", 3},
        {"0:0012(1): error: leading zeros", 12},
        {"", 0},
        {"error: linking with uncompiled shader", 0},
        {"ERROR: 2 compilation errors.  No code generated.", 0},
        {"1:5(2): error: another source string", 0},
        {"ERROR: 1:5: another source string", 0},
        {"0:0(0): error: no line", 0},
        {"0:5: error: neither form", 0},
        {"0:5(2) error: no colon after the column", 0},
        {"0:5(): error: no column", 0},
        {"0(12 : error: unclosed", 0},
        {"ERROR: 0:12 missing colon", 0},
        {"ERROR:0:12: no blank after the prefix", 0},
        {"error: 0:12: lower-case prefix", 0},
        {" 0:5(2): error: indented", 0},
        {"x0:5(2): error: text before", 0},
        {"0:99999999999999999999(1): error: too long", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logLine);
        uint64_t line = 0;
        EXPECT_EQ(ReadLogLineNumber(c.logLine, line), c.line != 0);
        // The number is compared only after an expected success; what a refused line leaves in it
        // is not pinned down.
        if (c.line != 0) {
            EXPECT_EQ(line, c.line);
        }
    }
}

// A column of 0 means that the form carries none. The prefix is the severity word without its
// colon, and the rest starts right after the location's colon, so its leading blank is kept.
TEST(CompileLogLocations, ReadsTheColumnAndWhatFollowsTheLocation)
{
    const struct {
        const char* logLine;
        uint64_t column;
        const char* prefix;
        const char* rest;
    } cases[] = {
        {"0:28(34): error: `toLigh' undeclared", 34, "", " error: `toLigh' undeclared"},
        {"0(134) : error C0000: syntax error", 0, "", " error C0000: syntax error"},
        {"ERROR: 0:12: 'x' : undeclared identifier", 0, "ERROR", " 'x' : undeclared identifier"},
        {"WARNING: 0:3:", 0, "WARNING", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logLine);
        LogLocation location;
        // The fields mean something only after a successful read, so a failure ends the test here.
        ASSERT_TRUE(ReadLogLocation(c.logLine, location));
        EXPECT_EQ(location.column, c.column);
        EXPECT_EQ(location.prefix, c.prefix);
        EXPECT_EQ(location.rest, c.rest);
    }
    LogLocation location;
    EXPECT_FALSE(ReadLogLocation("ERRORWARNING: 0:3: a prefix run together", location));
}

TEST(CompileLogLocations, MapsLinesThroughPiecesJoinedInFront)
{
    // A code block of two lines from one file, an empty one, then the shader's
    // own block of three lines from another.
    const SourcePiece pieces[] = {
        {"float helper();\nfloat other();\n", "library.glsl", 10},
        {"", "library.glsl", 20},
        {"void main()\n{\n}\n", "Lumivex.glsl", 40},
    };
    const struct {
        uint64_t line;
        const char* file;  // null: beyond the text
        uint64_t fileLine;
    } cases[] = {
        {1, "library.glsl", 10}, {2, "library.glsl", 11}, {3, "Lumivex.glsl", 40},
        {5, "Lumivex.glsl", 42}, {6, "Lumivex.glsl", 43},  // just past the end
        {7, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const SourcePiece* piece = nullptr;
        uint64_t fileLine = 0;
        // An assertion that stops the test, since piece is dereferenced below and would still be
        // null after an unexpected failure.
        ASSERT_EQ(FileLineOf(c.line, pieces, 3, piece, fileLine), c.file != nullptr);
        if (c.file != nullptr) {
            EXPECT_EQ(piece->fileName, c.file);
            EXPECT_EQ(fileLine, c.fileLine);
        }
    }
    const SourcePiece* piece = nullptr;
    uint64_t fileLine = 0;
    EXPECT_FALSE(FileLineOf(1, pieces + 1, 1, piece, fileLine));  // nothing but an empty piece
}

}  // namespace
