#include "app/ContextHints.h"
#include "tests/support/E2eHarness.h"
#include "tests/support/StartupTextCheck.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <string>

namespace {

TEST(StartupE2e, PrintsTheInformationLinesAndHelpThenEscapeExitsWithZero)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    LumivexRun run;
    run.Start(display.Name());
    // The streamed part is evaluated only when the assertion fails, so Wait(1) does not touch a
    // run whose window came up.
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

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Whatever the shader file is or holds, the program reports it once, says
// where it looked for the file, and runs on: the window shows the clear
// colour in every mode and after any key, with no GL error.
TEST(StartupE2e, AMissingOrBrokenShaderFileIsReportedOnceAndTheProgramRunsOnQuietly)
{
    // Shared by the missing file, the FIFO and the link. A plain open of a FIFO with no writer
    // blocks, and /dev/zero has no end to read to, so both must be turned down like an absent file
    // instead of hanging the start.
    const std::string openFailure = "GlShaderMgr::LoadShaderSource: Failed to open shader source file Lumivex.glsl.\n";
    const struct {
        const char* what;
        ShaderFile file;
        const char* glsl;
        void (*make)(const std::string& path);  // makes the shader file, for ShaderFile::None
        // Only the beginning of the expected error text; the lines about missing blocks and the
        // hint follow it.
        std::string err;
    } cases[] = {
        {"missing", ShaderFile::None, "", nullptr, openFailure},
        {"broken", ShaderFile::Custom, "free text\n#endglsl\n", nullptr,
         "GlShaderMgr::LoadShaderSource: Unexpected #endglsl encountered.\n"
         "     Error on line 2 of Lumivex.glsl.\n"},
        {"a FIFO", ShaderFile::None, "", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         openFailure},
        {"a link to /dev/zero", ShaderFile::None, "",
         [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }, openFailure},
        {"a sparse 16 GB file", ShaderFile::None, "",
         [](const std::string& path) {
             const int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0600);
             ASSERT_GE(fd, 0);
             // The cast comes before the shift because 16 << 30 does not fit in a 32-bit int.
             // ftruncate sets the length without writing data, so the file takes next to no disk
             // space.
             ASSERT_EQ(ftruncate(fd, off_t(16) << 30), 0);
             close(fd);
         },
         "GlShaderMgr::LoadShaderSource: Shader source file Lumivex.glsl is larger than 256 MiB, the most that is "
         "read.\n"},
    };
    // A failed ASSERT in the loop body leaves the whole test, so the later cases do not run; a
    // failed EXPECT lets them go on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualDisplay display;
        ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
        LumivexRun run(c.file, c.glsl);
        if (c.make != nullptr) {
            c.make(run.WorkDir() + "/Lumivex.glsl");
        }
        run.Start(display.Name());
        ASSERT_TRUE(run.WaitForWindow()) << run.Wait(1).err;
        // Nothing drawn but the error banner at the top.
        const Image first = run.Screenshot();
        ASSERT_EQ(first.width, 800);
        EXPECT_EQ(first.RowsFrom(kBannerBand).CountLit(), 0) << "mode 0";
        // With no lit pixel from the band down, all of these must lie in the banner's rows.
        EXPECT_GT(first.CountLit(), 1000) << "the banner";
        run.Keys({"n"});
        EXPECT_EQ(run.Screenshot().RowsFrom(kBannerBand).CountLit(), 0) << "mode 1";
        run.Keys({"n"});
        EXPECT_EQ(run.Screenshot().RowsFrom(kBannerBand).CountLit(), 0) << "mode 2";
        run.Keys({"c", "w", "shift+m", "m", "Left", "Up", "Home", "s", "r", "shift+f", "f", "n"});
        EXPECT_EQ(run.Screenshot().RowsFrom(kBannerBand).CountLit(), 0) << "after the other keys";
        run.Keys({"Escape"}, 0);
        const RunResult result = run.Wait();
        EXPECT_TRUE(result.exited) << "signal " << result.signal;
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.out.find("OpenGL ERROR"), std::string::npos) << result.out;
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        EXPECT_EQ(result.err.rfind(c.err, 0), 0u) << result.err;
        // Each missing block is named once, then where the file was looked for.
        EXPECT_EQ(Occurrences(result.err, "No shader with name 'vertexShader_PosColorOnly2."), 1u) << result.err;
        EXPECT_EQ(Occurrences(result.err, "No shader with name 'geomShaderNormals."), 1u) << result.err;
        const std::string hint =
            "Lumivex: the shader file Lumivex.glsl is looked for in the working directory, " + run.WorkDir() + ".\n";
        // Guards the subtraction below: with a shorter text the unsigned difference would wrap and
        // substr would throw.
        ASSERT_GE(result.err.size(), hint.size()) << result.err;
        EXPECT_EQ(result.err.substr(result.err.size() - hint.size()), hint);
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
    // Calling back() on an empty string is undefined, so this has to stop the test first.
    ASSERT_FALSE(result.err.empty());
    EXPECT_NE(result.err.back(), '\n');
}

// The executable loads its window program from the module beside it, and
// only for a window run: copied away alone, it still exports, and a window
// run says what is missing and fails, without a crash.
TEST(StartupE2e, WithoutItsWindowModuleTheProgramExportsAndAWindowRunSaysWhatIsMissing)
{
    LumivexRun run;
    const std::string alone = run.WorkDir() + "/lumivex";
    ASSERT_EQ(RunTool({"cp", LUMIVEX_BINARY, alone}, ""), "");
    run.UseCommand({alone});

    run.Start("", {"--export", "meshes", "--resolution", "3"});
    RunResult result = run.Wait();
    ASSERT_TRUE(result.exited) << "signal " << result.signal << "\n" << result.err;
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(access((run.WorkDir() + "/meshes/torus.obj").c_str(), F_OK), 0);

    run.Start("");
    result = run.Wait();
    ASSERT_TRUE(result.exited) << "signal " << result.signal << "\n" << result.err;
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("Cannot load the window program: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("liblumivex_window"), std::string::npos) << result.err;
}

}  // namespace
