// Compile errors in the scene's shader file, named by their file line in
// editor form, on the real driver.

#include "tests/shaders/ShaderTestSupport.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/ScopedWorkDir.h"
#include "tests/support/ShaderFiles.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace {

// `glsl` with `from` replaced by `to` on line `lineNumber` (from 1); empty
// when that line does not hold `from`.
std::string WithLineEdited(const std::string& glsl, int lineNumber, const std::string& from, const std::string& to)
{
    std::istringstream in(glsl);
    std::string line, out;
    bool edited = false;
    for (int n = 1; std::getline(in, line); ++n) {
        const size_t at = line.find(from);
        if (n == lineNumber && at != std::string::npos) {
            line.replace(at, from.size(), to);
            edited = true;
        }
        out += line + "\n";
    }
    return edited ? out : std::string();
}

// Line `lineNumber` (from 1) of `text`.
std::string LineOf(const std::string& text, int lineNumber)
{
    std::istringstream in(text);
    std::string line;
    for (int n = 1; n <= lineNumber && std::getline(in, line); ++n) {
    }
    return line;
}

int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

class CompileErrorLinesTest : public GlTest {
protected:
    ScopedWorkDir dir;
};

TEST_F(CompileErrorLinesTest, AnErrorInEachBlockIsNamedByItsLineInTheFile)
{
    const std::string shipped = ShippedShaderFile();
    const struct {
        const char* block;
        int line;  // of data/Lumivex.glsl
        const char* from;
        const char* to;
        int reported;    // the file line the driver's report points to
        const char* at;  // what starts at the reported column of that line
    } cases[] = {
        {"vertexShader_PosColorOnly2", 25, "vertexPosition", "vertexPositio", 25, "vertexPositio"},
        {"fragmentShader_simple", 41, "fragColor", "fragColr", 41, "fragColr"},
        {"vertexShader_PosColorNormalInfo", 72, "vertexNormal", "vertexNorml", 72, "vertexNorml"},
        {"geomShaderNormals", 123, "projectionMatrix", "projectionMatrx", 123, "projectionMatrx"},
        // A missing semicolon shows at the next token, on the next line.
        {"geomShaderNormals", 135, "EmitVertex();", "EmitVertex()", 136, "fragColor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.block << ", line " << c.line);
        const std::string broken = WithLineEdited(shipped, c.line, c.from, c.to);
        ASSERT_NE(broken, "") << "the shipped file no longer has that line";
        ClearShaderRegistry();
        dir.Write("Lumivex.glsl", broken);
        const LoadOutcome loaded = LoadCapturing("Lumivex.glsl");
        ASSERT_TRUE(loaded.result) << loaded.err;

        testing::internal::CaptureStderr();
        EXPECT_EQ(GlShaderMgr::CompileShader(c.block), 0u);
        const std::string err = testing::internal::GetCapturedStderr();

        // The driver's log, framed as ever, then the file lines.
        const std::string frame = "GlShaderMgr compilation::Shader compilation failed!\n";
        const std::string above = "\n   Above errors from compiling: " + std::string(c.block) + ".\n";
        const size_t aboveAt = err.find(above);
        ASSERT_EQ(err.rfind(frame, 0), 0u) << err;
        ASSERT_NE(aboveAt, std::string::npos) << err;
        const std::string log = err.substr(frame.size(), aboveAt - frame.size());
        // Then the editor-form lines: the first is the driver's first
        // message, "0:L(C): error: why" retold as "Lumivex.glsl:N:C: error: why",
        // where C is the file's own column of the place (the shipped file's
        // lines are indented by blanks, which the driver counts as one).
        const std::string firstLog = log.substr(0, log.find('\n'));
        const size_t whyAt = firstLog.find(": error: ");
        ASSERT_NE(whyAt, std::string::npos) << log;
        const std::string reportedLine = LineOf(broken, c.reported);
        const std::string column = std::to_string(reportedLine.find(c.at) + 1);
        const std::string tail = err.substr(aboveAt + above.size());
        const std::string place = "Lumivex.glsl:" + std::to_string(c.reported) + ":";
        EXPECT_EQ(tail.substr(0, tail.find('\n')), place + column + firstLog.substr(whyAt)) << log;
        // Each line names the line the error is on, one severity word each.
        std::istringstream lines(tail);
        int count = 0;
        for (std::string line; std::getline(lines, line); ++count) {
            EXPECT_EQ(line.rfind(place, 0), 0u) << line;
            EXPECT_EQ(CountOf(line, "error:"), 1) << line;
        }
        EXPECT_GE(count, 1);
        EXPECT_LE(count, CountOf(log, ": error: "));

        // The same block failing again, as fragmentShader_simple does in the
        // second program: the driver's log again, no place named twice.
        testing::internal::CaptureStderr();
        EXPECT_EQ(GlShaderMgr::CompileShader(c.block), 0u);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), frame + log + above);
    }
}

// The column names the character in the file, however the line is
// indented: the driver counts each run of blanks and comments as one.
TEST_F(CompileErrorLinesTest, TheColumnIsTheFilesOwnWhateverTheIndent)
{
    const std::string shipped = ShippedShaderFile();
    const std::string original = "    float diffuse = max(dot(normal, toLight), 0.0);";
    const struct {
        const char* what;
        const char* line;  // in place of line 228, with `toLight' misspelt
    } cases[] = {
        {"no indent", "float diffuse = max(dot(normal, toLigh), 0.0);"},
        {"four spaces", "    float diffuse = max(dot(normal, toLigh), 0.0);"},
        {"eight spaces", "        float diffuse = max(dot(normal, toLigh), 0.0);"},
        {"a tab", "\tfloat diffuse = max(dot(normal, toLigh), 0.0);"},
        {"blanks inside the line", "    float  diffuse =\t max( dot(normal,    toLigh), 0.0);"},
        {"a comment before it", "  /* \xc3\xa9t\xc3\xa9 */ float diffuse = max(dot(normal, /* x */ toLigh), 0.0);"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string broken = WithLineEdited(shipped, 228, original, c.line);
        ASSERT_NE(broken, "") << "the shipped file no longer has that line";
        ClearShaderRegistry();
        dir.Write("Lumivex.glsl", broken);
        ASSERT_TRUE(LoadCapturing("Lumivex.glsl").result);

        testing::internal::CaptureStderr();
        EXPECT_EQ(GlShaderMgr::CompileShader("fragmentShader_Lit"), 0u);
        const std::string err = testing::internal::GetCapturedStderr();
        // Counted in characters, a tab as one: each UTF-8 character is one
        // byte that does not continue another.
        const std::string before = std::string(c.line).substr(0, std::string(c.line).find("toLigh"));
        const auto characters = std::count_if(before.begin(), before.end(), [](char b) {
            return (static_cast<unsigned char>(b) & 0xC0) != 0x80;
        });
        const std::string expected = "\nLumivex.glsl:228:" + std::to_string(characters + 1) +
                                     ": error: `toLigh' undeclared\n";
        EXPECT_NE(err.find(expected), std::string::npos) << err;
    }
}

}  // namespace
