// Reading compile-log locations and mapping them to file lines, without GL.

#include "shaders/CompileLogLocations.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
        if (c.line != 0) {
            EXPECT_EQ(line, c.line);
        }
    }
}

TEST(CompileLogLocations, NamesTheFileLineOfEveryReadableLogLine)
{
    // One block of three lines whose text starts on line 79 of its file.
    const SourcePiece block[] = {{"#version 330 core\nvoid main()\n{\n", "Lumivex.glsl", 79}};
    EXPECT_EQ(FileLinesOfLog("0:2(1): error: one\n"
                             "free text\n"
                             "0:3(4): error: two\n"
                             "0:3(9): error: three on the same line\n"
                             "0:4(1): error: unexpected end of file\n"
                             "0:5(1): error: past the end\n"
                             "0:1(1): error: a last line without a line feed",
                             block, 1),
              "   Lumivex.glsl line 80\n"
              "   Lumivex.glsl line 81\n"
              "   Lumivex.glsl line 81\n"
              "   Lumivex.glsl line 82\n"
              "   Lumivex.glsl line 79\n");
    EXPECT_EQ(FileLinesOfLog("", block, 1), "");
    EXPECT_EQ(FileLinesOfLog("error: nothing to point at\n", block, 1), "");
}

TEST(CompileLogLocations, CountsThroughPiecesJoinedInFront)
{
    // A code block of two lines from one file, an empty one, then the shader's
    // own block of three lines from another.
    const SourcePiece pieces[] = {
        {"float helper();\nfloat other();\n", "library.glsl", 10},
        {"", "library.glsl", 20},
        {"void main()\n{\n}\n", "Lumivex.glsl", 40},
    };
    const struct {
        const char* logLine;
        const char* named;
    } cases[] = {
        {"0:1(1): error", "   library.glsl line 10\n"},
        {"0:2(1): error", "   library.glsl line 11\n"},
        {"0(3) : error", "   Lumivex.glsl line 40\n"},
        {"ERROR: 0:5:", "   Lumivex.glsl line 42\n"},
        {"0:6(1): error", "   Lumivex.glsl line 43\n"},  // just past the end
        {"0:7(1): error", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logLine);
        EXPECT_EQ(FileLinesOfLog(c.logLine, pieces, 3), c.named);
    }
}

}  // namespace
