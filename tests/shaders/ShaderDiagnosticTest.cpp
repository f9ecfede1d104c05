// The first diagnostic, kept for the control panel.

#include "tests/shaders/ShaderTestSupport.h"
#include "tests/support/GlTestContext.h"

#include <gtest/gtest.h>

namespace {

// Checks that GlShaderMgr::firstDiagnostic keeps the first failure as a single line until it is
// cleared. The fixture starts each test with a cleared registry and no kept message. The test then
// makes a compile fail, follows it with a failed load that must not replace the message, and
// repeats that load after clearing, when it must be kept.
class ShaderDiagnosticTest : public GlTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GlTest::SetUp());
        ClearShaderRegistry();
        GlShaderMgr::firstDiagnostic.clear();
    }
};

TEST_F(ShaderDiagnosticTest, KeepsTheFirstMessageWithTheDriversReasonUntilCleared)
{
    TempDir dir;
    dir.Write("broken.glsl",
              "#beginglsl vertexshader broken\n"
              "#version 330 core\n"
              "void main() { gl_Position = undeclared; }\n"
              "#endglsl\n");
    ASSERT_TRUE(LoadCapturing(dir.Path() + "/broken.glsl").result);
    EXPECT_EQ(GlShaderMgr::firstDiagnostic, "");

    testing::internal::CaptureStderr();
    EXPECT_EQ(GlShaderMgr::CompileShader("broken"), 0u);
    const std::string err = testing::internal::GetCapturedStderr();
    // The header and the driver's first log line, which names the culprit.
    const std::string& kept = GlShaderMgr::firstDiagnostic;
    EXPECT_EQ(kept.rfind("GlShaderMgr compilation::Shader compilation failed! ", 0), 0u) << kept;
    EXPECT_NE(kept.find("undeclared"), std::string::npos) << kept;
    EXPECT_EQ(kept.find('\n'), std::string::npos);
    // Where err has a line feed after the header, kept has a space. The text behind "! " must
    // therefore appear in err right after its first line feed, where the driver's log begins.
    EXPECT_EQ(err.find(kept.substr(kept.find("! ") + 2)), err.find('\n') + 1) << err;

    // Later messages do not replace it ...
    EXPECT_FALSE(LoadCapturing(dir.Path() + "/missing.glsl").result);
    EXPECT_NE(kept.find("undeclared"), std::string::npos);
    // ... until it is cleared.
    GlShaderMgr::firstDiagnostic.clear();
    EXPECT_FALSE(LoadCapturing(dir.Path() + "/missing.glsl").result);
    EXPECT_EQ(kept.rfind("GlShaderMgr::LoadShaderSource: Failed to open shader source file ", 0), 0u) << kept;
}

}  // namespace
