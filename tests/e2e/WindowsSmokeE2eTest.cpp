// The Windows build, lumivex.exe, run under Wine on a private Xvfb and driven
// from here as the Linux program is: its start-up text, keys, a live save of
// its shader file, Escape, and its pictures against the Linux build's own.
#include "tests/support/E2eHarness.h"
#include "tests/support/PngFile.h"
#include "tests/support/ShaderFiles.h"
#include "tests/support/StartupTextCheck.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#ifndef LUMIVEX_WINDOWS_EXE
#error "LUMIVEX_WINDOWS_EXE must name the Windows program under test"
#endif

namespace {

// The console's line ends: Windows' C run-time writes "\r\n" for "\n".
std::string WithUnixLineEnds(std::string text)
{
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
        text.erase(at, 1);
    }
    return text;
}

size_t DifferingPixels(const Image& a, const Image& b)
{
    size_t differing = 0;
    for (size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3) {
        differing += (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) ? 1 : 0;
    }
    return differing;
}

// Both pictures of one state: the same size, at most 1 % of the pixels apart
// (the differing count is printed: it should be 0).
void ExpectSamePicture(const Image& windows, const Image& onLinux, const std::string& what)
{
    ASSERT_GT(onLinux.width, 0) << what << ": no Linux picture";
    ASSERT_EQ(windows.width, onLinux.width) << what;
    ASSERT_EQ(windows.height, onLinux.height) << what;
    const size_t pixels = onLinux.rgb.size() / 3;
    const size_t differing = DifferingPixels(windows, onLinux);
    std::printf("%s: %zu of %zu pixels differ from the Linux build's\n", what.c_str(), differing, pixels);
    EXPECT_LE(static_cast<double>(differing), 0.01 * static_cast<double>(pixels)) << what;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(std::filesystem::u8path(path), std::ios::binary);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

class WindowsSmokeE2e : public ::testing::Test {
protected:
    // Lets a save be seen and built: the watch reports within about 0.3 s;
    // Wine's frames are slower.
    static void AwaitReload() { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); }

    // One display for the suite: Wine's desktop process stays with the
    // display it was started on.
    static void SetUpTestSuite() { display = new VirtualDisplay(); }
    static void TearDownTestSuite()
    {
        RunTool({"wineserver", "-k"}, "");
        delete display;
        display = nullptr;
    }

    static std::unique_ptr<LumivexRun> Windows(ShaderFile shaders = ShaderFile::Shipped)
    {
        auto run = std::make_unique<LumivexRun>(shaders);
        run->UseCommand({"wine", LUMIVEX_WINDOWS_EXE});
        return run;
    }
    // The run's window after Escape: ended by itself with status 0, no GL error.
    static RunResult ExpectCleanEscape(LumivexRun& run)
    {
        run.Keys({"Escape"}, 0);
        RunResult result = run.Wait(30);
        EXPECT_TRUE(result.exited) << "signal " << result.signal;
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.out.find("OpenGL ERROR"), std::string::npos) << result.out;
        EXPECT_EQ(result.err, "");
        return result;
    }

    static VirtualDisplay* display;
};
VirtualDisplay* WindowsSmokeE2e::display = nullptr;

TEST_F(WindowsSmokeE2e, StartupTextKeysLiveSaveAndEscape)
{
    ASSERT_TRUE(display->Ok()) << "Xvfb did not start";
    // The same keys on the Linux build first, for the picture to match.
    LumivexRun onLinux;
    onLinux.Start(display->Name(), {"--paused"});
    ASSERT_TRUE(onLinux.WaitForWindow()) << onLinux.Wait(1).err;
    onLinux.Keys({"shift+m", "n", "w"});
    const Image linuxKeyed = onLinux.Screenshot();
    ExpectCleanEscape(onLinux);

    auto run = Windows();
    run->Start(display->Name(), {"--paused"});
    ASSERT_TRUE(run->WaitForWindow(60)) << run->Wait(1).err;
    const Image start = run->Screenshot();
    ASSERT_GT(start.CountLit(), 5000);

    // M, n, w: finer meshes with normals, filled.
    run->Keys({"shift+m", "n", "w"});
    const Image keyed = run->Screenshot();
    EXPECT_FALSE(keyed == start) << "the keys changed nothing";
    ExpectSamePicture(keyed, linuxKeyed, "after M n w");

    // Live saves: first in place, every object in magenta, which the scene
    // never shows; then as editors also save, a new file renamed over the
    // old one, back to the shipped colours.
    std::string magenta = ShippedShaderFile();
    const std::string line = "outputColor = vec4(fragColor, 1.0);";
    magenta.replace(magenta.find(line), line.size(), "outputColor = vec4(1.0, 0.0, 1.0, 1.0);");
    ASSERT_EQ(keyed.CountNear(255, 0, 255, 2), 0);
    const std::string path = run->WorkDir() + "/Lumivex.glsl";
    WriteBytes(path, magenta);
    AwaitReload();
    EXPECT_GT(run->Screenshot().CountNear(255, 0, 255, 2), 5000) << "the saved colour is drawn";
    WriteBytes(path + ".new", ShippedShaderFile());
    std::filesystem::rename(path + ".new", path);
    AwaitReload();
    EXPECT_TRUE(run->Screenshot() == keyed) << "the renamed-over file is drawn";

    const RunResult result = ExpectCleanEscape(*run);
    std::string rest;
    ExpectStartupText(WithUnixLineEnds(result.out), &rest);
}

// A --screenshot of the start, with the shader file and the picture in
// folders whose names have spaces and characters beyond any code page.
TEST_F(WindowsSmokeE2e, ScreenshotMatchesTheLinuxPictureOnUnicodePaths)
{
    ASSERT_TRUE(display->Ok()) << "Xvfb did not start";
    const std::string folder = "shader files \xCE\xBB \xE5\x9B\xB3";  // "shader files λ 図"
    const std::string shaders = folder + "/Lumivex \xC3\xB8.glsl";       // ".../Lumivex ø.glsl"
    const std::string picture = "picture \xC3\xB8 \xE5\x9B\xB3.png";  // "picture ø 図.png"
    Image pictures[2];
    for (int windows = 0; windows < 2; windows++) {
        auto run = windows ? Windows(ShaderFile::None) : std::make_unique<LumivexRun>(ShaderFile::None);
        std::filesystem::create_directory(std::filesystem::u8path(run->WorkDir() + "/" + folder));
        WriteBytes(run->WorkDir() + "/" + shaders, ShippedShaderFile());
        run->Start(display->Name(), {"--paused", "--shaders", shaders, "--screenshot", picture});
        const RunResult result = run->Wait(60);
        EXPECT_TRUE(result.exited);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.err, "");
        pictures[windows] = ReadPngFile(run->WorkDir() + "/" + picture);
        ASSERT_GT(pictures[windows].CountLit(), 5000) << (windows ? "Windows" : "Linux") << " picture";
    }
    ExpectSamePicture(pictures[1], pictures[0], "--screenshot");
}

}  // namespace
