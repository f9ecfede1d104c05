// Compile logs retold as editor-form lines, without GL.

#include "shaders/EditorDiagnostics.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Joins the diagnostics of a log into one string, a line feed after each, so that one comparison
// covers their number, order and text. A log that yields none gives an empty string.
std::string EditorLines(std::string_view log, const SourcePiece* pieces, size_t count)
{
    std::string out;
    for (const EditorDiagnostic& diagnostic : EditorDiagnosticsOfLog(log, pieces, count)) {
        out += EditorLine(diagnostic) + "\n";
    }
    return out;
}

TEST(EditorDiagnostics, OneLineForEachPlaceTheLogNames)
{
    // A block of 40 lines whose text starts on line 187 of its file, as
    // fragmentShader_Lit does in the shipped file.
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "x\n";
    }
    const SourcePiece block[] = {{text, "Lumivex.glsl", 187}};
    const struct {
        const char* what;
        const char* log;
        const char* lines;
    } cases[] = {
        {"Mesa's log of `toLight' misspelt on line 214, as the driver gives it",
         "0:28(34): error: `toLigh' undeclared\n"
         "0:28(22): error: no matching function for call to `dot(vec3, error)'; candidates are:\n"
         "0:28(22): error:    float dot(float, float)\n"
         "0:28(22): error:    float dot(vec2, vec2)\n"
         "0:28(18): error: no matching function for call to `max(error, float)'; candidates are:\n"
         "0:28(18): error:    float max(float, float)\n"
         "0:28(18): error:    vec2 max(vec2, float)\n"
         "0:30(6): warning: `diffuse' used uninitialized\n"
         "0:34(56): warning: `diffuse' used uninitialized\n",
         "Lumivex.glsl:214:34: error: `toLigh' undeclared\n"
         "Lumivex.glsl:214:22: error: no matching function for call to `dot(vec3, error)'; candidates are:\n"
         "Lumivex.glsl:214:18: error: no matching function for call to `max(error, float)'; candidates are:\n"
         "Lumivex.glsl:216:6: warning: `diffuse' used uninitialized\n"
         "Lumivex.glsl:220:56: warning: `diffuse' used uninitialized\n"},
        {"the same place twice keeps its first message",
         "0:2(1): error: first\n0:2(1): error: second\n0:2(3): error: another column\n",
         "Lumivex.glsl:188:1: error: first\nLumivex.glsl:188:3: error: another column\n"},
        {"a continuation at a place of its own adds nothing",
         "0:5(1): error: no match; candidates are:\n0:6(1): error:    float f(float)\n",
         "Lumivex.glsl:191:1: error: no match; candidates are:\n"},
        {"the other drivers' forms, each severity word once",
         "0(7) : error C1008: undefined variable \"x\"\n"
         "ERROR: 0:8: 'y' : undeclared identifier\n"
         "WARNING: 0:9: extension not supported\n"
         "0:10(2): something without a word\n"
         "0(11): warning C7050: \"z\" might be used before being initialized\r\n",
         "Lumivex.glsl:193: error: C1008: undefined variable \"x\"\n"
         "Lumivex.glsl:194: error: 'y' : undeclared identifier\n"
         "Lumivex.glsl:195: warning: extension not supported\n"
         "Lumivex.glsl:196:2: error: something without a word\n"
         "Lumivex.glsl:197: warning: C7050: \"z\" might be used before being initialized\n"},
        {"the end of the text, and beyond it",
         "0:41(1): error: unexpected end of file\n0:42(1): error: beyond\n",
         "Lumivex.glsl:227:1: error: unexpected end of file\n"},
        {"a log that names no place",
         "error: linking with uncompiled shader\nERROR: 2 compilation errors.  No code generated.\n", ""},
        {"an empty log", "", ""},
        {"a last line without a line feed", "0:1(1): error: at the top", "Lumivex.glsl:187:1: error: at the top\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole output is compared, so a continuation or a repeated place that slips through
        // fails just as a missing line does.
        EXPECT_EQ(EditorLines(c.log, block, 1), c.lines);
    }
}

TEST(EditorDiagnostics, NamesTheFileAsItWasGivenAndEachPieceItsOwn)
{
    const SourcePiece pieces[] = {
        {"float helper();\n", "../shared/library.glsl", 10},
        {"void main()\n{\n}\n", "data/Lumivex.glsl", 40},
    };
    const std::vector<EditorDiagnostic> diagnostics =
        EditorDiagnosticsOfLog("0:1(7): error: one\n0:3(1): error: two\n", pieces, 2);
    // Fatal on a mismatch, because the lines below index both entries.
    ASSERT_EQ(diagnostics.size(), 2u);
    EXPECT_EQ(EditorLine(diagnostics[0]), "../shared/library.glsl:10:7: error: one");
    // EditorLocation gives the place alone, without severity or message.
    EXPECT_EQ(EditorLocation(diagnostics[1]), "data/Lumivex.glsl:41:1");
}

// Mesa's columns count each run of blanks as one character; the lines say
// the file's own, read through the piece's line.
TEST(EditorDiagnostics, TellsTheColumnOfTheFilesOwnLine)
{
    const SourcePiece block[] = {{"void main()\n{\n    float d = max(dot(n, toLigh), 0.0);\n}\n", "Lumivex.glsl", 226}};
    EXPECT_EQ(EditorLines("0:3(23): error: `toLigh' undeclared\n"
                          "0:3(16): error: no matching function for call to `dot(vec3, error)'\n"
                          // The run of blanks before `float' and `float' itself: one place.
                          "0:3(1): error: at the indent\n"
                          "0:3(2): error: at the first token\n"
                          "0:5(1): error: unexpected end of file\n",
                          block, 1),
              "Lumivex.glsl:228:26: error: `toLigh' undeclared\n"
              "Lumivex.glsl:228:19: error: no matching function for call to `dot(vec3, error)'\n"
              "Lumivex.glsl:228:5: error: at the indent\n"
              "Lumivex.glsl:230:1: error: unexpected end of file\n");
}

}  // namespace
