// The triangle playback and the vertex inspector in the real program: the
// bracket keys against --first-triangles, the pointer over a vertex, and
// --pick's one line, alone and with --screenshot.
#include "scene/AppState.h"
#include "scene/Projection.h"
#include "scene/ShownView.h"
#include "scene/SceneDraw.h"
#include "scene/SceneObjects.h"
#include "scene/ShapeLab.h"
#include "scene/Viewer.h"
#include "tests/support/E2eHarness.h"
#include "tests/support/PngFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The highlighted triangle's yellow (unlit) and the inspector's ring.
int Highlight(const Image& image)
{
    return image.CountNear(255, 255, 51, 2);
}
int Ring(const Image& image, int x, int y)
{
    int found = 0;
    for (int v = y - 12; v <= y + 12; v++) {
        for (int u = x - 12; u <= x + 12; u++) {
            const uint8_t* p = image.At(u, v);
            found += p[0] >= 70 && p[0] <= 90 && p[1] >= 250 && p[2] >= 250 ? 1 : 0;
        }
    }
    return found;
}

// Where a point of a mesh lies in the 800x600 start view, window pixels.
struct Pixel {
    int x, y;
};
Pixel StartViewPixel(const Matrix4d& modelview, double px, double py, double pz, bool lab = false)
{
    Matrix4d mvp = lab ? LabFrustumProjection(800, 600) : FrustumProjection(800, 600);
    mvp.Multiply(modelview);
    double clip[4];
    for (int r = 0; r < 4; r++) {
        clip[r] = mvp(r, 0) * px + mvp(r, 1) * py + mvp(r, 2) * pz + mvp(r, 3);
    }
    return {static_cast<int>(std::lround((clip[0] / clip[3] + 1.0) / 2.0 * 800)),
            static_cast<int>(std::lround((1.0 - clip[1] / clip[3]) / 2.0 * 600))};
}

class IndexOrderE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAppState();
        RebuildViewMatrix();
        // A floor vertex in the open at resolution 4 (row 3, column 1), and
        // the ellipsoid's north pole at phase 0.
        floorVertex = StartViewPixel(viewMatrix, -2.5, 0.0, 2.5);
        northPole = StartViewPixel(EllipsoidModelview(ShapeGroupTransform(viewMatrix), 0.0), 0.0, 1.0, 0.0);
        // The shape lab's sphere's north pole.
        const Matrix4d labView = LabViewMatrixFor(kStartYaw, kStartPitch, kStartDistanceOffset);
        labState.shape = LabShape::Sphere;
        labPole = StartViewPixel(LabModelview(labView, LabFrustumProjection(800, 600)), 0.0, 1.0, 0.0, true);
        ResetLabState();
    }
    Pixel floorVertex{}, northPole{}, labPole{};
};

TEST_F(IndexOrderE2e, BracketKeysStepAsFirstTrianglesSetsAndHighlightTheLastTriangle)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    const std::vector<std::string> state = {"--paused", "--fill"};
    LumivexRun run;
    run.Start(display.Name(), state);
    ASSERT_TRUE(run.WaitForWindow()) << run.Wait(1).err;
    const Image whole = run.Screenshot();
    run.Keys({"bracketright"});
    const Image one = run.Screenshot();
    run.Keys({"shift+bracketright", "bracketright", "bracketleft"});
    const Image eleven = run.Screenshot();
    run.Keys({"Escape"}, 0);
    ExpectCleanExit(run.Wait());

    EXPECT_EQ(Highlight(whole), 0);
    EXPECT_GT(Highlight(one), 50);
    EXPECT_LT(one.CountLit(), whole.CountLit() / 4) << "one triangle of each mesh, not the scene";
    EXPECT_GT(Highlight(eleven), 50);
    EXPECT_GT(eleven.CountLit(), one.CountLit());

    // The keys and the option reach the same state.
    for (const auto& [k, picture] : {std::make_pair("1", &one), std::make_pair("11", &eleven)}) {
        LumivexRun option;
        std::vector<std::string> args = state;
        args.insert(args.end(), {"--first-triangles", k, "--screenshot", "shot.png"});
        option.Start(display.Name(), args);
        ExpectCleanExit(option.Wait());
        EXPECT_TRUE(NearlySame(ReadPngFile(option.WorkDir() + "/shot.png"), *picture))
            << "--first-triangles " << k;
    }
}

TEST_F(IndexOrderE2e, ThePointerOverAVertexRingsItWhileTheInspectorIsOn)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    LumivexRun run;
    run.Start(display.Name(), {"--paused", "--fill"});
    ASSERT_TRUE(run.WaitForWindow()) << run.Wait(1).err;
    const std::string x = std::to_string(floorVertex.x), y = std::to_string(floorVertex.y);
    run.Xdotool({"mousemove", "--window", run.WindowId(), x, y});
    const Image off = run.Screenshot();
    run.Keys({"i"});
    const Image over = run.Screenshot();
    run.Xdotool({"mousemove", "--window", run.WindowId(), "20", "20"});
    const Image away = run.Screenshot();
    run.Keys({"Escape"}, 0);
    ExpectCleanExit(run.Wait());

    EXPECT_EQ(Ring(off, floorVertex.x, floorVertex.y), 0);
    EXPECT_GT(Ring(over, floorVertex.x, floorVertex.y), 10);
    EXPECT_EQ(Ring(away, floorVertex.x, floorVertex.y), 0);
    EXPECT_EQ(away.CountNear(80, 255, 255, 5), 0);
}

TEST_F(IndexOrderE2e, PickPrintsTheVertexInOneLineAndExits)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    const auto at = [](Pixel p) { return std::to_string(p.x) + "," + std::to_string(p.y); };
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--pick", at(floorVertex)}, "floor vertex 16: position (-2.5, 0, 2.5)\n"},
        {{"--paused", "--fill", "--pick", at(northPole)}, "sphere vertex 1: position (0, 1, 0) normal (0, 1, 0)\n"},
        {{"--paused", "--fill", "--uv-checker", "--pick", at(northPole)},
         "sphere vertex 1: position (0, 1, 0) normal (0, 1, 0) texture coordinates (0.5, 1)\n"},
        {{"--pick", "5,5"}, "no vertex at 5,5\n"},
        {{"--shape", "sphere", "--fill", "--pick", at(labPole)}, "sphere vertex 1: position (0, 1, 0) normal (0, 1, 0)\n"},
        // Its first triangle is the south pole's: the north pole not drawn.
        {{"--shape", "sphere", "--fill", "--first-triangles", "1", "--pick", at(labPole)},
         "no vertex at " + at(labPole) + "\n"},
        // With only the floor's first triangle drawn, that vertex, in its
        // last strip, is not drawn at all.
        {{"--first-triangles", "1", "--pick", at(floorVertex)}, "no vertex at " + at(floorVertex) + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        LumivexRun run;
        run.Start(display.Name(), c.args);
        const RunResult result = run.Wait();
        ExpectCleanExit(result);
        ASSERT_GE(result.out.size(), c.line.size());
        EXPECT_EQ(result.out.substr(result.out.size() - c.line.size()), c.line);
    }
    // With --screenshot: the picture of the frame it picked in, and the line after.
    LumivexRun run;
    run.Start(display.Name(), {"--pick", at(floorVertex), "--screenshot", "shot.png", "--frames", "3"});
    const RunResult result = run.Wait();
    ExpectCleanExit(result);
    EXPECT_NE(result.out.find("Screenshot saved to shot.png.\nfloor vertex 16: position (-2.5, 0, 2.5)\n"),
              std::string::npos)
        << result.out;
    EXPECT_GT(Ring(ReadPngFile(run.WorkDir() + "/shot.png"), floorVertex.x, floorVertex.y), 10);
}

}  // namespace
