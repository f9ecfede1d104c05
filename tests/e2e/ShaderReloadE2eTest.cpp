// Live shader editing with the real program: saving the shader file while it
// runs rebuilds the programs, and a bad save changes nothing on screen.
#include "tests/support/E2eHarness.h"
#include "tests/support/ShaderFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>

namespace {

const std::string fragmentLine = "outputColor = vec4(fragColor, 1.0);";

std::string WithFragment(const std::string& replacement)
{
    std::string glsl = ShippedShaderFile();
    glsl.replace(glsl.find(fragmentLine), fragmentLine.size(), replacement);
    return glsl;
}

// Every object drawn in one colour: cyan, which the scene never shows.
const std::string cyanFile = WithFragment("outputColor = vec4(0.0, 1.0, 1.0, 1.0);");
const std::string brokenFile = WithFragment("outputColor = vec4(fragColor, 1.0)");  // no ';'

// `text` with the run's own working directory named as <dir>.
std::string WithoutDir(std::string text, const std::string& dir)
{
    for (size_t at = text.find(dir); at != std::string::npos; at = text.find(dir, at)) {
        text.replace(at, dir.size(), "<dir>");
    }
    return text;
}

int Cyan(const Image& image)
{
    return image.CountNear(0, 255, 255, 2);
}

class ShaderReloadE2e : public ::testing::Test {
protected:
    // Lets a save be seen and built: the watch reports within about 0.3 s.
    static void AwaitReload() { std::this_thread::sleep_for(std::chrono::milliseconds(900)); }

    void Save(const std::string& glsl) { Write(run->WorkDir() + "/Lumivex.glsl", glsl); }
    static void Write(const std::string& path, const std::string& glsl)
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path;
        std::fwrite(glsl.data(), 1, glsl.size(), file);
        std::fclose(file);
    }
    // Paused and filled, so that equal pictures are equal pixel for pixel.
    void StartStill(ShaderFile file)
    {
        ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
        run = std::make_unique<LumivexRun>(file);
        run->Start(display.Name());
        ASSERT_TRUE(run->WaitForWindow()) << run->Wait(1).err;
        run->Keys({"r", "w"});
    }

    VirtualDisplay display;
    std::unique_ptr<LumivexRun> run;
};

TEST_F(ShaderReloadE2e, SavesRebuildTheProgramsAndBadSavesChangeNothingOnScreen)
{
    StartStill(ShaderFile::Shipped);
    const Image shipped = run->Screenshot();
    ASSERT_GT(shipped.CountLit(), 10000);
    ASSERT_EQ(Cyan(shipped), 0);

    Save(cyanFile);
    AwaitReload();
    const Image cyan = run->Screenshot();
    EXPECT_GT(Cyan(cyan), 10000) << "the new fragment colour is drawn";

    Save(brokenFile);
    AwaitReload();
    const Image broken = run->Screenshot();
    EXPECT_EQ(broken.RowsFrom(kBannerBand), cyan.RowsFrom(kBannerBand))
        << "a file that does not compile keeps the running programs";
    EXPECT_FALSE(broken == cyan) << "and shows its error in the banner";

    Save(ShippedShaderFile());
    AwaitReload();
    EXPECT_EQ(run->Screenshot(), shipped) << "fixed: the picture follows";

    // An editor that writes a new file and renames it over the old one.
    const std::string fresh = run->WorkDir() + "/Lumivex.glsl.swp";
    Write(fresh, cyanFile);
    ASSERT_EQ(std::rename(fresh.c_str(), (run->WorkDir() + "/Lumivex.glsl").c_str()), 0);
    AwaitReload();
    EXPECT_EQ(run->Screenshot(), cyan) << "renamed over";

    ASSERT_EQ(std::remove((run->WorkDir() + "/Lumivex.glsl").c_str()), 0);
    AwaitReload();
    EXPECT_EQ(run->Screenshot().RowsFrom(kBannerBand), cyan.RowsFrom(kBannerBand))
        << "deleted: the running programs stay";
    Save(ShippedShaderFile());
    AwaitReload();
    EXPECT_EQ(run->Screenshot(), shipped) << "put back";

    run->Keys({"Escape"}, 0);
    const RunResult result = run->Wait();
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out.find("OpenGL ERROR"), std::string::npos) << result.out;
    // cyan, shipped, cyan by rename, shipped put back: four builds.
    size_t reloads = 0;
    for (size_t at = result.out.find("Reloaded the shaders from Lumivex.glsl.\n"); at != std::string::npos;
         at = result.out.find("Reloaded the shaders", at + 1)) {
        reloads++;
    }
    EXPECT_EQ(reloads, 4u) << result.out;
    EXPECT_NE(result.err.find("Shader compilation failed!"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Failed to open shader source file Lumivex.glsl."), std::string::npos) << result.err;
}

// A broken save says exactly what the same file says at start-up, then which
// programs failed and what draws instead.
TEST_F(ShaderReloadE2e, ABrokenSaveReportsWhatTheSameFileReportsAtStartUp)
{
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    LumivexRun atStart(ShaderFile::Custom, brokenFile);
    atStart.Start(display.Name());
    ASSERT_TRUE(atStart.WaitForWindow()) << atStart.Wait(1).err;
    atStart.Keys({"Escape"}, 0);
    const RunResult startUp = atStart.Wait();
    ASSERT_NE(startUp.err, "");

    StartStill(ShaderFile::Shipped);
    Save(brokenFile);
    AwaitReload();
    run->Keys({"Escape"}, 0);
    const RunResult reloaded = run->Wait();
    EXPECT_EQ(WithoutDir(reloaded.err, run->WorkDir()),
              WithoutDir(startUp.err, atStart.WorkDir()) +
                  "Lumivex.glsl: the plain program did not build; the last good one stays; "
                  "the normals program did not build; the last good one stays.\n");
    EXPECT_EQ(reloaded.exitStatus, 0);
}

// A typo in the lit block (`toLight' misspelt on line 228), with lighting off
// and on: the save is no success, says which program failed and what draws,
// shows its error in the banner above an unchanged picture; the fix is a
// success and gives back the exact picture.
TEST_F(ShaderReloadE2e, ALitBlockTypoIsAFailureWithLightingOnOrOff)
{
    std::string typo = ShippedShaderFile();
    const std::string line = "float diffuse = max(dot(normal, toLight), 0.0);";
    ASSERT_NE(typo.find(line), std::string::npos);
    typo.replace(typo.find(line), line.size(), "float diffuse = max(dot(normal, toLigh), 0.0);");
    const struct {
        bool lit;
        const char* failed;
    } cases[] = {
        {false, "Lumivex.glsl: the lit program did not build; there is none, so lighting stays off.\n"},
        {true, "Lumivex.glsl: the lit program did not build; the last good one stays.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lit ? "lighting on" : "lighting off");
        StartStill(ShaderFile::Shipped);
        if (c.lit) {
            run->Keys({"l"});
        }
        const Image before = run->Screenshot();
        Save(typo);
        AwaitReload();
        const Image failed = run->Screenshot();
        EXPECT_TRUE(failed.RowsFrom(kBannerBand) == before.RowsFrom(kBannerBand)) << "the picture unchanged";
        EXPECT_FALSE(failed == before) << "the banner shown";
        Save(ShippedShaderFile());
        AwaitReload();
        EXPECT_TRUE(run->Screenshot() == before) << "fixed: the banner gone, the picture exact";
        run->Keys({"Escape"}, 0);
        const RunResult result = run->Wait();
        EXPECT_EQ(result.exitStatus, 0);
        // One reload, the fix's; the typo's after the log and its places.
        EXPECT_EQ(result.out.substr(result.out.find("Press ESCAPE to exit.\n") + 22),
                  "Reloaded the shaders from Lumivex.glsl.\n");
        EXPECT_NE(result.err.find("Lumivex.glsl:228:"), std::string::npos) << result.err;
        ASSERT_GE(result.err.size(), std::string(c.failed).size());
        EXPECT_EQ(result.err.substr(result.err.size() - std::string(c.failed).size()), c.failed) << result.err;
        EXPECT_EQ(result.err.find("looked for"), std::string::npos) << result.err;
    }
}

// Started where there is no shader file: nothing is drawn until it is copied in.
TEST_F(ShaderReloadE2e, AFileMissingAtStartUpIsPickedUpWhenItAppears)
{
    StartStill(ShaderFile::None);
    EXPECT_EQ(run->Screenshot().RowsFrom(kBannerBand).CountLit(), 0);
    Save(ShippedShaderFile());
    AwaitReload();
    EXPECT_GT(run->Screenshot().CountLit(), 10000);
    run->Keys({"Escape"}, 0);
    const RunResult result = run->Wait();
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_NE(result.out.find("Reloaded the shaders from Lumivex.glsl.\n"), std::string::npos) << result.out;
}

}  // namespace
