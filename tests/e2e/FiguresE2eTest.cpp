// Pictures out of the real program: --screenshot and the P key.
#include "tests/support/E2eHarness.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempDir.h"
#include "tests/support/ShaderFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each key `n` times, key after key.
std::vector<std::string> Times(int n, std::initializer_list<const char*> keys)
{
    std::vector<std::string> all;
    for (const char* key : keys) {
        all.insert(all.end(), static_cast<size_t>(n), key);
    }
    return all;
}

// A state given on the command line, drawn by --screenshot, against the same
// state reached in a window with keys: the PNG has the window's size and its
// pixels. Both sides start paused, so the animation stands still for the
// window's screenshot.
TEST(FiguresE2e, ScreenshotOptionDrawsWhatTheWindowShowsInTheSameState)
{
    const struct {
        const char* what;
        std::vector<std::string> options;  // for --screenshot
        std::vector<std::string> window;   // the window's arguments
        std::vector<std::string> keys;     // typed at the window
        bool exact;                        // false: steps of 0.01 and 0.2 round differently
    } cases[] = {
        {"render state and size",
         {"--paused", "--size", "640x480", "--normals", "2", "--fill", "--no-cull", "--resolution", "6"},
         {"--paused", "--size", "640x480"},
         {"n", "n", "w", "c", "shift+m", "shift+m"},
         true},
        {"viewer",
         {"--paused", "--yaw", "0.1", "--pitch", "0.35", "--distance", "27"},
         {"--paused"},
         Times(10, {"Right", "Up", "Home"}),
         false},
        {"three frames of animation", {"--frames", "3"}, {"--paused"}, {"s", "s", "s"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualDisplay display;
        ASSERT_TRUE(display.Ok()) << "Xvfb did not start";

        LumivexRun shot;
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--screenshot", "shot.png"});
        shot.Start(display.Name(), args);
        const RunResult shotResult = shot.Wait();
        ExpectCleanExit(shotResult);
        EXPECT_NE(shotResult.out.find("Screenshot saved to shot.png.\n"), std::string::npos) << shotResult.out;
        bool hadAlpha = true;
        const Image png = ReadPngFile(shot.WorkDir() + "/shot.png", &hadAlpha);
        EXPECT_FALSE(hadAlpha);

        LumivexRun window;
        window.Start(display.Name(), c.window);
        ASSERT_TRUE(window.WaitForWindow()) << window.Wait(1).err;
        const Image start = window.Screenshot();
        window.Keys(c.keys);
        const Image shown = window.Screenshot();
        window.Keys({"Escape"}, 0);
        ExpectCleanExit(window.Wait());

        ASSERT_GT(shown.width, 0);
        EXPECT_EQ(png.width, shown.width);
        EXPECT_EQ(png.height, shown.height);
        EXPECT_FALSE(shown == start);  // the keys, and so the options, changed the picture
        if (c.exact) {
            EXPECT_TRUE(png == shown);
        } else {
            EXPECT_TRUE(NearlySame(png, shown));
        }
    }
}

// P writes the frame to the first free lumivex-NNN.png and names it.
TEST(FiguresE2e, PKeyWritesNumberedFilesOfTheFrame)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    LumivexRun run;
    const std::string taken = run.WorkDir() + "/lumivex-002.png";
    FILE* placeholder = std::fopen(taken.c_str(), "w");
    ASSERT_NE(placeholder, nullptr);
    std::fclose(placeholder);

    run.Start(display.Name(), {"--paused"});
    ASSERT_TRUE(run.WaitForWindow()) << run.Wait(1).err;
    run.Keys({"p"});
    run.Keys({"w", "P"});
    const Image filled = run.Screenshot();
    run.Keys({"Escape"}, 0);
    const RunResult result = run.Wait();
    ExpectCleanExit(result);

    EXPECT_NE(result.out.find("Screenshot saved to lumivex-001.png.\nScreenshot saved to lumivex-003.png.\n"),
              std::string::npos)
        << result.out;
    const Image first = ReadPngFile(run.WorkDir() + "/lumivex-001.png");
    const Image third = ReadPngFile(run.WorkDir() + "/lumivex-003.png");
    EXPECT_EQ(first.width, 800);
    EXPECT_EQ(first.height, 600);
    EXPECT_TRUE(third == filled);
    EXPECT_FALSE(first == third);  // wireframe, then filled
    EXPECT_EQ(ReadFile(taken), "");  // a taken number is left alone
}

// A working directory that cannot be written: P says so and the program runs on.
TEST(FiguresE2e, PKeyInAFolderThatCannotBeWrittenReportsItAndRunsOn)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    LumivexRun run;
    const std::string cwd = run.WorkDir() + "/gone";
    ASSERT_EQ(mkdir(cwd.c_str(), 0755), 0);
    // The shader file lies outside the folder, which must be empty to go.
    run.Start(display.Name(), {"--shaders", run.WorkDir() + "/Lumivex.glsl"}, "gone");
    ASSERT_TRUE(run.WaitForWindow()) << run.Wait(1).err;
    // Removed under the running program: even root cannot create files in it.
    ASSERT_EQ(rmdir(cwd.c_str()), 0);

    run.Keys({"p"});
    run.Keys({"n", "shift+m"});
    const Image after = run.Screenshot();
    run.Keys({"Escape"}, 0);
    const RunResult result = run.Wait();
    EXPECT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, "Screenshot not saved: cannot write lumivex-001.png: No such file or directory.\n");
    EXPECT_GT(after.CountLit(), 1000);  // still drawing
}

// --export needs no display: it writes the five files, into a folder it
// makes if only that is missing (as the README's "--export meshes" in a
// fresh clone), and exits, or says why it cannot.
TEST(FiguresE2e, ExportWritesTheMeshesWithoutADisplay)
{
    LumivexRun run;
    run.Start("", {"--export", "meshes", "--resolution", "5"});
    RunResult result = run.Wait();
    EXPECT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, "Wrote meshes/floor.obj\nWrote meshes/surface.obj\nWrote meshes/sphere.obj\n"
                          "Wrote meshes/cylinder.obj\nWrote meshes/torus.obj\n");
    EXPECT_EQ(result.err, "");
    const std::string sphere = ReadFile(run.WorkDir() + "/meshes/sphere.obj");
    EXPECT_EQ(sphere.rfind("# Lumivex sphere, resolution 5: 22 vertices, 40 triangles; positions, normals\n", 0), 0u);

    LumivexRun missing;
    missing.Start("", {"--export", "nowhere/meshes"});
    result = missing.Wait();
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Cannot export the meshes to nowhere/meshes: No such file or directory\n");
}

// SIGINT while a large screenshot is being written ends the run as SIGINT
// always did, and leaves the folder as it was: no file of any name, and a
// file of the same name untouched.
TEST(FiguresE2e, SigintDuringALargeScreenshotLeavesNoFile)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over an existing file" : "a new file");
        LumivexRun run;
        const std::string shots = run.WorkDir() + "/shots";
        ASSERT_EQ(mkdir(shots.c_str(), 0755), 0);
        if (existing) {
            FILE* old = std::fopen((shots + "/big.png").c_str(), "w");
            ASSERT_NE(old, nullptr);
            std::fputs("old", old);
            std::fclose(old);
        }
        run.Start(display.Name(),
                  {"--shaders", "../Lumivex.glsl", "--resolution", "80", "--size", "8192x8192", "--paused",
                   "--screenshot", "big.png"},
                  "shots");
        // An unnamed file of the folder open (Linux shows "#inode (deleted)"):
        // the picture is being written.
        ASSERT_TRUE(run.WaitForOpenFile(shots + "/#")) << run.Wait(1).err;
        run.Signal(SIGINT);
        const RunResult result = run.Wait();
        EXPECT_EQ(result.signal, SIGINT) << result.err;
        EXPECT_EQ(FolderEntries(shots), existing ? std::set<std::string>{"big.png"} : std::set<std::string>{});
        if (existing) {
            EXPECT_EQ(ReadFile(shots + "/big.png"), "old");
        }
    }
}

// Success means the file was written: a run that ends without its picture,
// or would draw it without one of its passes, writes nothing, says why and
// exits with 1. A state whose passes all have programs is still drawn.
TEST(FiguresE2e, AScreenshotThatIsNotTakenExitsWithOne)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";

    LumivexRun closed;
    closed.Start(display.Name(), {"--frames", "100000", "--screenshot", "y.png"});
    ASSERT_TRUE(closed.WaitForWindow()) << closed.Wait(1).err;
    closed.Keys({"Escape"}, 0);
    RunResult result = closed.Wait();
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "Screenshot not taken: the window was closed before frame 100000, so y.png was not written.\n");
    EXPECT_EQ(FolderEntries(closed.WorkDir()), (std::set<std::string>{"Lumivex.glsl", "stderr.txt", "stdout.txt"}));

    const std::string plainOnly =
        WithoutBlock(WithoutBlock(ShippedShaderFile(), "vertexShader_PosColorNormalInfo"), "geomShaderNormals");
    std::string plainBroken = ShippedShaderFile();
    plainBroken.replace(plainBroken.find("gl_Position ="), 13, "gl_Position");
    const std::string hint = "Lumivex: the shader file Lumivex.glsl is looked for in the working directory, ";
    const struct {
        ShaderFile shaders;
        const std::string& custom;
        std::vector<std::string> args;
        const char* missing;  // nullptr: written
        size_t hints;         // where the file is looked for: once, at start-up, for a missing file or block
    } cases[] = {
        {ShaderFile::None, plainOnly, {"--paused"}, "plain", 1},
        {ShaderFile::Custom, plainOnly, {"--paused"}, nullptr, 1},
        {ShaderFile::Custom, plainOnly, {"--paused", "--normals", "2"}, "normals", 1},
        // The file was read; its block does not compile.
        {ShaderFile::Custom, plainBroken, {"--paused"}, "plain", 0},
        {ShaderFile::Shipped, plainOnly, {"--paused", "--lighting", "--shaders", "Lumivex.glsl"}, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args) + (c.missing ? c.missing : ""));
        LumivexRun run(c.shaders, c.custom);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--screenshot", "x.png"});
        run.Start(display.Name(), args);
        result = run.Wait();
        size_t hints = 0;
        for (size_t at = result.err.find(hint); at != std::string::npos; at = result.err.find(hint, at + 1)) {
            ++hints;
        }
        EXPECT_EQ(hints, c.hints) << result.err;
        if (c.missing == nullptr) {
            EXPECT_EQ(result.exitStatus, 0) << result.err;
            EXPECT_NE(result.out.find("Screenshot saved to x.png.\n"), std::string::npos);
            EXPECT_GT(ReadPngFile(run.WorkDir() + "/x.png").CountLit(), 1000);
            continue;
        }
        EXPECT_EQ(result.exitStatus, 1);
        const std::string said = std::string("Screenshot not saved: the ") + c.missing +
                                 " program, which this picture needs, was not built from Lumivex.glsl.\n";
        EXPECT_EQ(result.err.substr(result.err.size() - std::min(result.err.size(), said.size())), said) << result.err;
        EXPECT_EQ(ReadFile(run.WorkDir() + "/x.png"), "");
        EXPECT_EQ(FolderEntries(run.WorkDir()).count("x.png"), 0u);
    }
}

// Usage errors end before any window: with no display at all, a run that
// tried to open one would fail with 255 and its message.
TEST(FiguresE2e, UsageErrorsExitWithTwoWithoutOpeningAWindow)
{
    const struct {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"--resolution", "81"}, "--resolution: Value 81 not in range 3 to 80\n"},
        {{"--size", "800by600"}, "--size: Value 800by600 is not WxH"},
        {{"--screenshot", "a.png", "--frames", "0"}, "--frames: Value 0 not in range 1 to"},
        {{"--colour"}, "Unknown option --colour\n"},
        {{"--resolution", "abc"}, "--resolution: Value abc is not a whole number; allowed: 3 to 80\n"},
        {{"-r", "5"}, "Unknown option -r; not expected either: 5\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        LumivexRun run;
        run.Start("", c.args);
        const RunResult result = run.Wait();
        EXPECT_TRUE(result.exited) << "signal " << result.signal;
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.rfind(c.err, 0), 0u) << result.err;
        EXPECT_EQ(result.err.find("GLFW"), std::string::npos);
    }
    LumivexRun version;
    version.Start("", {"--version"});
    const RunResult result = version.Wait();
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, "Lumivex " LUMIVEX_VERSION "\n");
}

}  // namespace
