#include "tests/support/E2eHarness.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The four information lines: a fixed text, then what the driver and GLEW
// report, then the fixed end.
struct InfoLine {
    const char* start;
    const char* end;
};
const InfoLine infoLines[4] = {
    {"Renderer: ", ""},
    {"OpenGL version supported ", ""},
    {"Supported GLSL version is ", "."},
    {"Using GLEW version ", "."},
};

const char* const helpText =
    "------------------------------\n"
    "Use Arrow Keys to adjust the view angle.\n"
    "   Use Home/End to adjust view distance.\n"
    "Press 'r' or 'R' (Run) to toggle(off and on) running the animation.\n"
    "Press 's' or 'S' to single - step animation.\n"
    "Press 'c' or 'C' (cull) to toggle whether back faces are culled.\n"
    "Press 'w' or 'W' (wireframe) to toggle whether wireframe or fill mode.\n"
    "Press 'M' (mesh) to increase the mesh resolution.\n"
    "Press 'm' (mesh) to decrease the mesh resolution.\n"
    "Press 'F'(faster) or 'f' (slower) to speed up or slow down the animation.\n"
    "Press 'n' or 'N' to cycle through the three modes of drawing normal vectors.\n"
    "Press ESCAPE to exit.\n";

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
    std::istringstream out(result.out);
    for (const InfoLine& info : infoLines) {
        std::string line;
        ASSERT_TRUE(std::getline(out, line)) << result.out;
        const std::string start = info.start, end = info.end;
        EXPECT_EQ(line.compare(0, start.size(), start), 0) << line;
        ASSERT_GT(line.size(), start.size() + end.size()) << line;  // something was reported
        EXPECT_EQ(line.compare(line.size() - end.size(), end.size(), end), 0) << line;
    }
    EXPECT_EQ(result.out.substr(static_cast<size_t>(out.tellg())), helpText);
    EXPECT_EQ(result.err, "");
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
