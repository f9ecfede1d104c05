// Compile errors in the scene's shader file, named by their file line in
// editor form, on the real driver.

#include "tests/shaders/ShaderTestSupport.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/ScopedWorkDir.h"
#include "tests/support/ShaderFiles.h"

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
        int reported;  // the file line the driver's report points to
    } cases[] = {
        {"vertexShader_PosColorOnly2", 25, "vertexPosition", "vertexPositio", 25},
        {"fragmentShader_simple", 41, "fragColor", "fragColr", 41},
        {"vertexShader_PosColorNormalInfo", 72, "vertexNormal", "vertexNorml", 72},
        {"geomShaderNormals", 123, "projectionMatrix", "projectionMatrx", 123},
        // A missing semicolon shows at the next token, on the next line.
        {"geomShaderNormals", 135, "EmitVertex();", "EmitVertex()", 136},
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
        // message, "0:L(C): error: why" retold as "Lumivex.glsl:N:C: error: why".
        const std::string firstLog = log.substr(0, log.find('\n'));
        const size_t columnAt = firstLog.find('(');
        const size_t whyAt = firstLog.find(": error: ");
        ASSERT_NE(columnAt, std::string::npos) << log;
        ASSERT_NE(whyAt, std::string::npos) << log;
        const std::string column = firstLog.substr(columnAt + 1, firstLog.find(')') - columnAt - 1);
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

}  // namespace
