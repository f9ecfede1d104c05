// The OpenGL ES 3.0 path (LUMIVEX_GLES, the path the web build takes) against
// the desktop's: the same states give the same pictures within the
// rasterisers' differences, without a geometry shader or glPolygonMode.
#include "tests/support/E2eHarness.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kEs = {"LUMIVEX_GLES=1"};

void ExpectExitWithoutGlError(const RunResult& result)
{
    EXPECT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out.find("OpenGL ERROR"), std::string::npos) << result.out;
}

// The picture --screenshot writes of `options`, paused, on the desktop or
// on ES; the run must be clean: no message on standard error.
Image Shot(const VirtualDisplay& display, std::vector<std::string> options, bool es, std::string* err = nullptr)
{
    LumivexRun run;
    options.insert(options.end(), {"--paused", "--screenshot", "shot.png"});
    run.Start(display.Name(), options, "", es ? kEs : std::vector<std::string>{});
    const RunResult result = run.Wait(60);
    ExpectExitWithoutGlError(result);
    if (err != nullptr) {
        *err = result.err;
    } else {
        EXPECT_EQ(result.err, "");
    }
    return ReadPngFile(run.WorkDir() + "/shot.png");
}

}  // namespace

TEST(GlesPathE2e, EveryTeachingStateLooksAsOnTheDesktop)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    const std::vector<std::vector<std::string>> states = {
        {},
        {"--normals", "1"},
        {"--normals", "2"},
        {"--normals", "1", "--no-cull"},
        {"--fill"},
        {"--no-cull"},
        {"--fill", "--lighting"},
        {"--lighting"},
        {"--fill", "--uv-checker"},
        {"--vertex-numbers"},
        {"--shape", "torus", "--normals", "2"},
        {"--shape", "cone", "--fill", "--lighting"},
        {"--first-triangles", "20", "--normals", "1"},
        {"--resolution", "9", "--normals", "2", "--fill"},
    };
    for (const std::vector<std::string>& state : states) {
        std::string what;
        for (const std::string& option : state) {
            what += option + " ";
        }
        SCOPED_TRACE(what);
        const Image desktop = Shot(display, state, false);
        const Image es = Shot(display, state, true);
        ASSERT_GT(desktop.width, 0);
        EXPECT_LE(DifferingCellShare(desktop, es), 0.05);
        EXPECT_GT(es.CountLit(), 0);
    }
}

// Back edges show only while culling is off, as on the desktop: too few
// cells for the measure to see, so the bars' green pixels are counted. And
// the measure does see mode 1's edges missing from the normals.
TEST(GlesPathE2e, WireframesKeepCullingAndNormalsKeepTheirEdges)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    const auto green = [&](bool es, bool cull) {
        std::vector<std::string> options = {"--resolution", "12"};
        if (!cull) {
            options.push_back("--no-cull");
        }
        return Shot(display, options, es).CountNear(102, 230, 102, 40);
    };
    const int desktopCulled = green(false, true);
    const int desktopUnculled = green(false, false);
    const int esCulled = green(true, true);
    const int esUnculled = green(true, false);
    EXPECT_GT(desktopUnculled, desktopCulled * 13 / 10);
    EXPECT_NEAR(esCulled, desktopCulled, desktopCulled / 4);
    EXPECT_NEAR(esUnculled, desktopUnculled, desktopUnculled / 4);

    const Image edges = Shot(display, {"--normals", "1", "--fill"}, true);
    const Image filled = Shot(display, {"--normals", "2", "--fill"}, false);
    EXPECT_GT(DifferingCellShare(edges, filled), 0.05);
}

// The numbers hidden behind nearer meshes are dimmed on ES as well, where
// no depth is read back. Turned so that the bars hide numbers of the ring
// and the ellipsoid, about an eighth of the bright digits' pixels go dim;
// a depth that hid nothing would leave them bright.
TEST(GlesPathE2e, VertexNumbersBehindMeshesAreDimmedAsOnTheDesktop)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    for (const char* yaw : {"0.8", "-0.8"}) {
        SCOPED_TRACE(yaw);
        const std::vector<std::string> options = {"--vertex-numbers", "--fill", "--resolution", "3", "--yaw", yaw};
        const int desktopBright = Shot(display, options, false).CountNear(255, 255, 255, 60);
        const int esBright = Shot(display, options, true).CountNear(255, 255, 255, 60);
        EXPECT_NEAR(esBright, desktopBright, desktopBright / 25);
    }
}

// The lines of `err` in editor form: "Lumivex.glsl:L[:C]: ...".
std::string EditorLines(const std::string& err)
{
    std::string lines;
    size_t at = 0;
    while (at < err.size()) {
        const size_t end = err.find('\n', at);
        const std::string line = err.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.rfind("Lumivex.glsl:", 0) == 0) {
            lines += line + "\n";
        }
        at = end == std::string::npos ? err.size() : end + 1;
    }
    return lines;
}

// A learner's mistake is named by the same file line and column on ES as on
// the desktop, though ES compiles a block with its own version line and
// precision lines put in.
TEST(GlesPathE2e, CompileErrorsNameTheLearnersOwnLinesAndColumns)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    std::string glsl = ReadFile(std::string(LUMIVEX_SOURCE_DIR) + "/data/Lumivex.glsl");
    for (const char* const from : {"max(dot(normal, toLight), 0.0);\n    float shine", "outputColor = vec4(fragColor, 1.0);"}) {
        const size_t at = glsl.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        glsl.insert(at, "undeclaredName + ");
    }
    std::string lines[2];
    for (const bool es : {false, true}) {
        LumivexRun run(ShaderFile::Custom, glsl);
        run.Start(display.Name(), {"--paused", "--lighting", "--screenshot", "shot.png"}, "",
                  es ? kEs : std::vector<std::string>{});
        lines[es ? 1 : 0] = EditorLines(run.Wait(60).err);
    }
    EXPECT_NE(lines[0].find("Lumivex.glsl:228:"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Lumivex.glsl:41:"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], lines[0]);
}

// A learner's own geometry block cannot run on ES: it is refused with a
// message naming its line, before any GL call on it, and the rest draws.
TEST(GlesPathE2e, AnEditedGeometryBlockIsRefusedWithItsLine)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    std::string glsl = ReadFile(std::string(LUMIVEX_SOURCE_DIR) + "/data/Lumivex.glsl");
    const std::string from = "const float normalLength = 0.25;";
    const size_t at = glsl.find(from);
    ASSERT_NE(at, std::string::npos);
    glsl.replace(at, from.size(), "const float normalLength = 0.5;");
    LumivexRun run(ShaderFile::Custom, glsl);
    run.Start(display.Name(), {"--paused", "--normals", "2", "--screenshot", "shot.png"}, "", kEs);
    const RunResult result = run.Wait(60);
    EXPECT_NE(result.err.find("Lumivex.glsl:78: error: geomShaderNormals is a geometry shader, which OpenGL ES 3.0 "
                              "(WebGL2) does not have; it is not compiled here.\n"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.out.find("OpenGL ERROR"), std::string::npos) << result.out;
    EXPECT_NE(result.err.find("Screenshot not saved"), std::string::npos) << result.err;
    // The file is where it is looked for: no hint about its place.
    EXPECT_EQ(result.err.find("is looked for"), std::string::npos) << result.err;
}
