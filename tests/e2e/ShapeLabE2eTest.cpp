// The shape lab from the command line and the keys: for every shape its
// picture, its export and its counts.
#include "tests/support/E2eHarness.h"
#include "tests/support/PngFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Box {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

// The box of every pixel that is not black: the shape, on the clear colour.
Box LitBox(const Image& image)
{
    Box box;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            if (p[0] != 0 || p[1] != 0 || p[2] != 0) {
                box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
            }
        }
    }
    return box;
}

// The counts of the generators' tests, from the command line: the picture
// frames the shape at two thirds of the window (its width for the flat
// ones), and the export writes NAME.obj alone with those counts.
TEST(ShapeLabE2e, EveryShapeGivesItsPictureExportAndCounts)
{
    const struct {
        std::vector<std::string> args;
        const char* name;
        bool flat;
        const char* header;
    } cases[] = {
        {{"--shape", "sphere", "--slices", "4", "--stacks", "3"}, "sphere", false,
         "# Lumivex sphere, slices 4, stacks 3: 10 vertices, 16 triangles; positions, normals"},
        {{"--shape", "cylinder"}, "cylinder", false,
         "# Lumivex cylinder, slices 8, stacks 1, rings 1: 34 vertices, 32 triangles; positions, normals"},
        {{"--shape", "torus", "--minor-radius", "0.25"}, "torus", true,
         "# Lumivex torus, sides 8, rings 12, minor radius 0.25: 96 vertices, 192 triangles; positions, normals"},
        {{"--shape", "cone", "--slices", "4", "--stacks", "2"}, "cone", false,
         "# Lumivex cone, slices 4, stacks 2: 17 vertices, 16 triangles; positions, normals"},
        {{"--shape", "box"}, "box", false,
         "# Lumivex box, segments 1, hard normals: 24 vertices, 12 triangles; positions, normals"},
        {{"--shape", "box", "--smooth-normals"}, "box", false,
         "# Lumivex box, segments 1, smooth normals: 8 vertices, 12 triangles; positions, normals"},
        {{"--shape", "plane", "--slices", "4", "--stacks", "3"}, "plane", true,
         "# Lumivex plane, slices 4, stacks 3: 20 vertices, 24 triangles; positions, normals"},
        {{"--shape", "icosphere", "--subdivisions", "0"}, "icosphere", false,
         "# Lumivex icosphere, subdivisions 0: 12 vertices, 20 triangles; positions, normals"},
        {{"--shape", "icosphere", "--resolution", "4"}, "icosphere", false,
         "# Lumivex icosphere, subdivisions 4: 2562 vertices, 5120 triangles; positions, normals"},
    };
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        LumivexRun shot;
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--paused", "--fill", "--lighting", "--screenshot", "shot.png"});
        shot.Start(display.Name(), args);
        ExpectCleanExit(shot.Wait());
        const Image png = ReadPngFile(shot.WorkDir() + "/shot.png");
        ASSERT_EQ(png.width, 800);
        const Box box = LitBox(png);
        const double fraction =
            c.flat ? (box.maxX - box.minX + 1) / 800.0 : (box.maxY - box.minY + 1) / 600.0;
        EXPECT_GE(fraction, 0.6);
        EXPECT_LE(fraction, 0.75);
        // Alone at the centre: its box about the middle of the frame.
        EXPECT_NEAR((box.minX + box.maxX) / 2.0, 400.0, 8.0);

        LumivexRun exporter;
        args = c.args;
        args.insert(args.end(), {"--export", "meshes"});
        exporter.Start("", args);
        const RunResult exported = exporter.Wait();
        ExpectCleanExit(exported);
        const std::string path = "meshes/" + std::string(c.name) + ".obj";
        EXPECT_EQ(exported.out, "Wrote " + path + "\n");
        const std::string obj = ReadFile(exporter.WorkDir() + "/" + path);
        EXPECT_EQ(obj.substr(0, obj.find('\n')), c.header);
    }
}

// g walks the lab's shapes and back to the scene, G the other way; each
// shape's picture is the one --shape gives, and the scene comes back exactly.
TEST(ShapeLabE2e, TheKeyCyclesThroughTheShapesAndBackToTheScene)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    LumivexRun window;
    window.Start(display.Name(), {"--paused", "--fill"});
    ASSERT_TRUE(window.WaitForWindow()) << window.Wait(1).err;
    const Image scene = window.Screenshot();
    window.Keys({"g"});
    const Image sphere = window.Screenshot();
    window.Keys({"g", "g", "g", "g"});
    const Image box = window.Screenshot();
    window.Keys({"shift+m"});
    const Image finer = window.Screenshot();
    window.Keys({"m"});
    const Image again = window.Screenshot();
    window.Keys({"g", "g", "g"});
    const Image back = window.Screenshot();
    window.Keys({"shift+g"});
    const Image icosphere = window.Screenshot();
    window.Keys({"Escape"}, 0);
    ExpectCleanExit(window.Wait());

    EXPECT_TRUE(back == scene);
    EXPECT_FALSE(sphere == scene);
    EXPECT_FALSE(finer == box);
    EXPECT_TRUE(again == box);
    const struct {
        const char* name;
        const Image* seen;
    } shapes[] = {{"sphere", &sphere}, {"box", &box}, {"icosphere", &icosphere}};
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.name);
        LumivexRun shot;
        shot.Start(display.Name(), {"--shape", s.name, "--paused", "--fill", "--screenshot", "shot.png"});
        ExpectCleanExit(shot.Wait());
        EXPECT_TRUE(ReadPngFile(shot.WorkDir() + "/shot.png") == *s.seen);
    }
}

TEST(ShapeLabE2e, AnOptionTheShapeLacksExitsWithTwo)
{
    LumivexRun run;
    run.Start("", {"--shape", "box", "--slices", "5"});
    const RunResult result = run.Wait();
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("--shape box takes --segments and --smooth-normals"), std::string::npos) << result.err;
}

}  // namespace

namespace {

// The lab's vertex numbers: the sphere at 8 slices and 6 stacks shows them
// (bright labels on the front), at 40 by 40 they would overlap and stay
// hidden, only the dim line at the bottom saying why.
TEST(ShapeLabE2e, VertexNumbersShowWhileTheyDoNotOverlap)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    const struct {
        const char* counts;
        bool shown;
    } cases[] = {{"8", true}, {"40", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counts);
        LumivexRun shot;
        shot.Start(display.Name(), {"--shape", "sphere", "--slices", c.counts, "--stacks", c.counts == std::string("8") ? "6" : "40",
                                    "--paused", "--vertex-numbers", "--screenshot", "shot.png"});
        ExpectCleanExit(shot.Wait());
        const Image png = ReadPngFile(shot.WorkDir() + "/shot.png");
        const int bright = png.CountNear(255, 255, 255, 0);
        if (c.shown) {
            EXPECT_GT(bright, 100);
        } else {
            EXPECT_EQ(bright, 0);
            EXPECT_GT(png.RowsFrom(560).CountNear(150, 150, 150, 0), 50) << "no line says why";
        }
    }
}

}  // namespace
