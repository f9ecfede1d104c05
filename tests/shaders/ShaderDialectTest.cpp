// Each block as the driver gets it on desktop GL and on ES, and the pieces
// that lead its lines back to the file. No GL.

#include "shaders/EditorDiagnostics.h"
#include "shaders/ShaderDialect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kVertex = 0;
constexpr int kFragment = 1;

// The file line that driver line `line` of the adapted text names.
uint64_t FileLine(const DialectSource& adapted, uint64_t line)
{
    const SourcePiece* piece = nullptr;
    uint64_t fileLine = 0;
    EXPECT_TRUE(FileLineOf(line, adapted.pieces.data(), adapted.pieces.size(), piece, fileLine));
    return fileLine;
}

}  // namespace

TEST(ShaderDialect, EachBlockGetsTheVersionAndPrecisionItsApiNeeds)
{
    const struct {
        const char* what;
        int type;
        const char* block;
        const char* es;  // the text on ES
    } cases[] = {
        {"a fragment shader: ES version, then the precisions", kFragment,
         "#version 330 core\n\nin vec3 c;\n",
         "#version 300 es\nprecision highp float;\nprecision highp int;\n\nin vec3 c;\n"},
        {"a vertex shader needs no precision", kVertex, "#version 330 core\nvoid main() {}\n",
         "#version 300 es\nvoid main() {}\n"},
        {"blank and comment lines before the version stay", kFragment, "\n// mine\n  #version 330\nx\n",
         "\n// mine\n#version 300 es\nprecision highp float;\nprecision highp int;\nx\n"},
        {"#extension lines stay right after the version", kFragment,
         "#version 330 core\n#extension GL_X : enable\nx\n",
         "#version 300 es\n#extension GL_X : enable\nprecision highp float;\nprecision highp int;\nx\n"},
        {"an ES version line is kept as written", kFragment, "#version 300 es\nx\n",
         "#version 300 es\nprecision highp float;\nprecision highp int;\nx\n"},
        {"no version line: left as the desktop leaves it", kFragment, "in vec3 c;\n#version 330 core\n",
         "in vec3 c;\n#version 330 core\n"},
        {"an empty block", kFragment, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DialectSource desktop;
        AdaptBlockForApi(c.block, c.type, "Lumivex.glsl", 10, GlApi::kDesktop, desktop);
        EXPECT_EQ(desktop.text, c.block);
        DialectSource es;
        AdaptBlockForApi(c.block, c.type, "Lumivex.glsl", 10, GlApi::kEs3, es);
        EXPECT_EQ(es.text, c.es);
        // The pieces cover the text in order, each ending a line.
        std::string joined;
        for (const SourcePiece& piece : es.pieces) {
            joined += piece.text;
            EXPECT_EQ(piece.fileName, "Lumivex.glsl");
        }
        EXPECT_EQ(joined, es.text);
    }
}

// Every line the learner wrote is named by its own file line; the inserted
// precision lines by the version line's.
TEST(ShaderDialect, DriverLinesLeadBackToTheLearnersLines)
{
    DialectSource es;
    AdaptBlockForApi("// a\n#version 330 core\n#extension GL_X : enable\n\nin vec3 c;\nvoid main() { bad; }\n",
                     kFragment, "Lumivex.glsl", 40, GlApi::kEs3, es);
    const uint64_t expected[] = {40, 41, 42, 41, 41, 43, 44, 45};
    for (uint64_t line = 1; line <= 8; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(FileLine(es, line), expected[line - 1]);
    }
    // A driver's log of the adapted text, retold in editor form, with the
    // column counted in the learner's line.
    const std::vector<EditorDiagnostic> diagnostics =
        EditorDiagnosticsOfLog("0:8(15): error: `bad' undeclared\n", es.pieces.data(), es.pieces.size());
    ASSERT_EQ(diagnostics.size(), 1u);
    EXPECT_EQ(EditorLine(diagnostics[0]), "Lumivex.glsl:45:15: error: `bad' undeclared");
}
