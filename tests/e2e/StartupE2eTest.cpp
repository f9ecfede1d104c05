#include "app/ContextHints.h"
#include "tests/support/E2eHarness.h"
#include "tests/support/StartupTextCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StartupE2e, PrintsTheInformationLinesAndHelpThenEscapeExitsWithZero)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    LumivexRun run;
    run.Start(display.Name());
    ASSERT_TRUE(run.WaitForWindow()) << run.Wait(1).err;
    run.Keys({"Escape"}, 0);
    const RunResult result = run.Wait();

    EXPECT_TRUE(result.exited) << "killed after the time-out, signal " << result.signal;
    EXPECT_EQ(result.exitStatus, 0);
    std::string rest;
    ExpectStartupText(result.out, &rest);
    EXPECT_EQ(rest, "");  // nothing after the help: no GL error
    EXPECT_EQ(result.err, "");
    // The one line a core-profile build changes.
    EXPECT_EQ(result.out.find(" (Core Profile) ") != std::string::npos, kCoreProfileBuild) << result.out;
}

// Whatever the shader file holds, the program reports it and keeps running.
TEST(StartupE2e, AMissingOrBrokenShaderFileIsReportedAndTheProgramRunsOn)
{
    const struct {
        ShaderFile file;
        const char* glsl;
        const char* err;
    } cases[] = {
        {ShaderFile::None, "",
         "GlShaderMgr::LoadShaderSource: Failed to open shader source file Lumivex.glsl.\n"},
        {ShaderFile::Custom, "free text\n#endglsl\n",
         "GlShaderMgr::LoadShaderSource: Unexpected #endglsl encountered.\n"
         "     Error on line 2 of Lumivex.glsl.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        VirtualDisplay display;
        ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
        LumivexRun run(c.file, c.glsl);
        run.Start(display.Name());
        ASSERT_TRUE(run.WaitForWindow()) << run.Wait(1).err;
        run.Keys({"n", "n", "w", "shift+m"});  // every mode draws with what there is
        run.Keys({"Escape"}, 0);
        const RunResult result = run.Wait();
        EXPECT_TRUE(result.exited) << "signal " << result.signal;
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.err.rfind(c.err, 0), 0u) << result.err;
        // Each missing block is named.
        EXPECT_NE(result.err.find("No shader with name 'vertexShader_PosColorOnly2."), std::string::npos);
        EXPECT_NE(result.err.find("No shader with name 'geomShaderNormals."), std::string::npos);
    }
}

TEST(StartupE2e, WithNoDisplayReportsTheWindowFailureAndExits255WithoutCrashing)
{
    LumivexRun run;
    run.Start("");  // no DISPLAY and no WAYLAND_DISPLAY
    const RunResult result = run.Wait();

    ASSERT_TRUE(result.exited) << "signal " << result.signal << "\n" << result.err;
    EXPECT_EQ(result.exitStatus, 255);
    EXPECT_EQ(result.out, "Failed to create GLFW window!\n");
    // The windowing library's own texts, passed through with nothing added.
    EXPECT_NE(result.err.find("DISPLAY"), std::string::npos) << result.err;
    ASSERT_FALSE(result.err.empty());
    EXPECT_NE(result.err.back(), '\n');
}

}  // namespace
