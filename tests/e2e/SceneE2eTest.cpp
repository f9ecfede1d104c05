// The whole program under a virtual X server: what a user sees after each key.
#include "tests/support/E2eHarness.h"
#include "tests/support/RunningProgramTest.h"
#include "tests/support/ShaderFiles.h"

#include "scene/AppState.h"
#include "scene/Projection.h"
#include "scene/ShownView.h"
#include "scene/Viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>

namespace {

struct Rgb {
    int r, g, b;
};

// The objects' colours as 8-bit framebuffer values.
const Rgb floorPink{255, 102, 102};
const Rgb surfaceGold{255, 204, 102};
const Rgb barGreen{102, 230, 102};
const Rgb ringRed{204, 0, 0};
const Rgb ellipsoidViolet{153, 102, 255};
const Rgb objectColors[] = {floorPink, surfaceGold, barGreen, ringRed, ellipsoidViolet};
const int tolerance = 2;

int Count(const Image& image, Rgb c)
{
    return image.CountNear(c.r, c.g, c.b, tolerance);
}

// Lit pixels in none of the objects' colours: normal lines and nothing else.
int CountForeign(const Image& image)
{
    int count = 0;
    for (int y = 0; y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            const uint8_t* p = image.At(x, y);
            if ((p[0] | p[1] | p[2]) == 0) {
                continue;
            }
            bool known = false;
            for (const Rgb& c : objectColors) {
                known = known || (std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance &&
                                  std::abs(p[2] - c.b) <= tolerance);
            }
            count += known ? 0 : 1;
        }
    }
    return count;
}

struct Box {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    double cx = 0, cy = 0;  // centroid
    int n = 0;
};

Box Extent(const Image& image, Rgb c)
{
    Box box;
    for (int y = 0; y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            const uint8_t* p = image.At(x, y);
            if (std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance &&
                std::abs(p[2] - c.b) <= tolerance) {
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y);
                box.cx += x;
                box.cy += y;
                box.n++;
            }
        }
    }
    if (box.n > 0) {
        box.cx /= box.n;
        box.cy /= box.n;
    }
    return box;
}

// The row, from the top of an 800x600 window, onto which the scene point
// (x, y, z) is projected for the given viewer: the program's own view and
// projection, computed here without GL.
double ProjectedRow(double yaw, double pitch, double distanceOffset, double x, double y, double z)
{
    cameraYaw = yaw;
    cameraPitch = pitch;
    cameraDistanceOffset = distanceOffset;
    RebuildViewMatrix();
    Matrix4d clip = FrustumProjection(800, 600);
    clip.Multiply(viewMatrix);
    const double clipY = clip(1, 0) * x + clip(1, 1) * y + clip(1, 2) * z + clip(1, 3);
    const double clipW = clip(3, 0) * x + clip(3, 1) * y + clip(3, 2) * z + clip(3, 3);
    return (1.0 - clipY / clipW) * 300.0;
}

// Started program with its window up; every test ends it with Escape and
// checks the clean exit and a quiet console.
class SceneE2e : public RunningProgramTest {
protected:
    // A screenshot with the animation paused, so two of them can be compared.
    Image Still() { return run.Screenshot(); }
    void Pause() { run.Keys({"r"}); }
};

TEST_F(SceneE2e, TheFirstFrameShowsEveryObjectInItsColour)
{
    const Image image = run.Screenshot();
    ASSERT_EQ(image.width, 800);
    ASSERT_EQ(image.height, 600);
    EXPECT_GT(Count(image, floorPink), 500);
    EXPECT_GT(Count(image, surfaceGold), 200);
    EXPECT_GT(Count(image, barGreen), 100);
    EXPECT_GT(Count(image, ringRed), 30);
    EXPECT_GT(Count(image, ellipsoidViolet), 50);
    EXPECT_EQ(CountForeign(image), 0);  // plain mode draws no normals
}

TEST_F(SceneE2e, WireframeAndCullingKeysChangeWhatIsDrawn)
{
    Pause();
    const Image wire = Still();
    run.Keys({"c"});  // culling off: the back faces' edges appear too
    const Image unculled = Still();
    EXPECT_GT(unculled.CountLit(), wire.CountLit() + 100);
    run.Keys({"C"});
    EXPECT_TRUE(Still() == wire);

    run.Keys({"w"});
    const Image filled = Still();
    EXPECT_GT(filled.CountLit(), 4 * wire.CountLit());
    EXPECT_GT(Count(filled, barGreen), 3 * Count(wire, barGreen));
    run.Keys({"W"});
    EXPECT_TRUE(Still() == wire);
}

// In mode 1 the normals program draws lines only, which GL culling leaves
// alone: what changes is that it stops leaving out the back faces.
TEST_F(SceneE2e, InNormalsModeTheFirstCullingPressShowsTheBackFaces)
{
    Pause();
    run.Keys({"n"});
    const Image culled = Still();
    run.Keys({"c"});
    const Image unculled = Still();
    EXPECT_GT(unculled.CountLit(), culled.CountLit() + 100);
    run.Keys({"C"});
    EXPECT_TRUE(Still() == culled);
}

TEST_F(SceneE2e, NormalsKeyCyclesThroughTheThreeModes)
{
    Pause();
    const Image plain = Still();
    run.Keys({"n"});
    const Image withEdges = Still();
    run.Keys({"n"});
    const Image normalsThenPlain = Still();
    run.Keys({"N"});
    const Image backToPlain = Still();

    EXPECT_EQ(CountForeign(plain), 0);
    EXPECT_GT(CountForeign(withEdges), 300);          // normal lines
    EXPECT_GT(Count(withEdges, floorPink), 500);      // and the edges in object colours
    EXPECT_GT(CountForeign(normalsThenPlain), 300);
    EXPECT_GT(Count(normalsThenPlain, barGreen), 100);
    EXPECT_TRUE(backToPlain == plain);
}

// For each pixel of `mask` in colour `c`: its x, its y, and the brightness
// (sum of the channels) of `image` there. The two pictures show the same
// geometry, so the unlit one tells where an object is in the lit one.
struct Sample {
    int x, y, brightness;
};
std::vector<Sample> Under(const Image& mask, Rgb c, const Image& image)
{
    std::vector<Sample> samples;
    for (int y = 0; y < mask.height; y++) {
        for (int x = 0; x < mask.width; x++) {
            const uint8_t* p = mask.At(x, y);
            if (std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance &&
                std::abs(p[2] - c.b) <= tolerance) {
                const uint8_t* q = image.At(x, y);
                samples.push_back({x, y, q[0] + q[1] + q[2]});
            }
        }
    }
    return samples;
}

TEST_F(SceneE2e, LightingKeyShadesTheFilledSceneAndGivesTheUnlitPictureBack)
{
    Pause();
    run.Keys({"w"});
    // Nearer and finer, so that the thin ring shows its upper and lower sides.
    run.Keys(std::vector<std::string>(8, "shift+m"));
    run.Keys(std::vector<std::string>(20, "Home"));
    const Image unlit = Still();
    run.Keys({"l"});
    const Image lit = Still();
    run.Keys({"L"});
    EXPECT_TRUE(Still() == unlit);
    EXPECT_FALSE(lit == unlit);

    // Unlit, the ellipsoid is one colour; lit, it shades from dark to bright.
    std::vector<Sample> ellipsoid = Under(unlit, ellipsoidViolet, lit);
    ASSERT_GT(ellipsoid.size(), 300u);
    std::sort(ellipsoid.begin(), ellipsoid.end(),
              [](const Sample& a, const Sample& b) { return a.brightness < b.brightness; });
    const int darkest10 = ellipsoid[ellipsoid.size() / 10].brightness;
    const int brightest10 = ellipsoid[ellipsoid.size() * 9 / 10].brightness;
    EXPECT_GT(brightest10 - darkest10, 150) << darkest10 << " to " << brightest10;

    // The light comes from above: down each column of the ring, its upper
    // edge (the side turned to the light) is brighter than its lower edge.
    std::map<int, std::pair<Sample, Sample>> columns;  // x -> (top, bottom)
    for (const Sample& s : Under(unlit, ringRed, lit)) {
        auto [it, fresh] = columns.try_emplace(s.x, s, s);
        if (!fresh) {
            it->second.first = s.y < it->second.first.y ? s : it->second.first;
            it->second.second = s.y > it->second.second.y ? s : it->second.second;
        }
    }
    ASSERT_GT(columns.size(), 30u);
    double top = 0, bottom = 0;
    int topBrighter = 0;
    for (const auto& [x, edges] : columns) {
        top += edges.first.brightness;
        bottom += edges.second.brightness;
        topBrighter += edges.first.brightness > edges.second.brightness ? 1 : 0;
    }
    const double n = static_cast<double>(columns.size());
    EXPECT_GT(top / n, 1.3 * bottom / n);
    EXPECT_GT(topBrighter, 0.7 * n);

}

// Without the lighting blocks, L names each missing block once, however
// often it is pressed, and the picture stays the unlit one.
TEST(SceneE2eLighting, WithoutTheLitBlocksLReportsThemOnceAndChangesNothing)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    LumivexRun run(ShaderFile::Custom,
                   WithoutBlock(WithoutBlock(ShippedShaderFile(), "vertexShader_Lit"), "fragmentShader_Lit"));
    run.Start(display.Name());
    ASSERT_TRUE(run.WaitForWindow()) << run.Wait(1).err;
    run.Keys({"r", "w"});
    const Image unlit = run.Screenshot();
    run.Keys({"l"});
    // The scene as it was; the missing blocks in the banner above it.
    const Image failed = run.Screenshot();
    EXPECT_TRUE(failed.RowsFrom(kBannerBand) == unlit.RowsFrom(kBannerBand));
    EXPECT_FALSE(failed == unlit);
    run.Keys({"l", "L", "n", "n", "l"});
    run.Keys({"n"});
    EXPECT_TRUE(run.Screenshot() == failed);
    run.Keys({"Escape"}, 0);
    const RunResult result = run.Wait();
    EXPECT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out.find("OpenGL ERROR"), std::string::npos) << result.out;
    EXPECT_EQ(result.err,
              "GlShaderMgr::CompileShader: No shader with name 'vertexShader_Lit.\n"
              "GlShaderMgr::CompileShader: No shader with name 'fragmentShader_Lit.\n"
              "Lumivex: the shader file Lumivex.glsl is looked for in the working directory, " +
                  run.WorkDir() + ".\n"
              "Lumivex.glsl: the lit program did not build; lighting goes off.\n");
}

TEST_F(SceneE2e, MeshKeysChangeTheResolutionOfEveryMesh)
{
    Pause();
    const Image start = Still();
    std::vector<std::string> up(12, "shift+m");
    run.Keys(up);
    const Image finer = Still();
    EXPECT_GT(Count(finer, floorPink), Count(start, floorPink) + 300);
    EXPECT_GT(Count(finer, ellipsoidViolet), Count(start, ellipsoidViolet));
    std::vector<std::string> down(12, "m");
    run.Keys(down);
    EXPECT_TRUE(Still() == start);
    run.Keys({"m", "m", "m"});  // 3 is the floor
    const Image coarsest = Still();
    EXPECT_LT(Count(coarsest, floorPink), Count(start, floorPink));
}

TEST_F(SceneE2e, ArrowAndDistanceKeysMoveTheViewer)
{
    Pause();
    const Image start = Still();
    const Box floorStart = Extent(start, floorPink);

    std::vector<std::string> nearer(20, "Home");
    run.Keys(nearer);
    const Box floorNear = Extent(Still(), floorPink);
    EXPECT_GT(floorNear.maxX - floorNear.minX, floorStart.maxX - floorStart.minX + 20);

    std::vector<std::string> farther(60, "End");
    run.Keys(farther);
    const Box floorFar = Extent(Still(), floorPink);
    EXPECT_LT(floorFar.maxX - floorFar.minX, floorStart.maxX - floorStart.minX - 20);

    run.Keys(std::vector<std::string>(40, "Home"));  // back to the start distance
    EXPECT_TRUE(NearlySame(Still(), start));

    run.Keys(std::vector<std::string>(30, "Up"));  // from higher up the floor looks deeper
    const Box floorHigh = Extent(Still(), floorPink);
    EXPECT_GT(floorHigh.maxY - floorHigh.minY, floorStart.maxY - floorStart.minY + 20);
    run.Keys(std::vector<std::string>(30, "Down"));

    run.Keys(std::vector<std::string>(40, "Left"));
    const Image turned = Still();
    EXPECT_FALSE(turned == start);
    run.Keys(std::vector<std::string>(40, "Right"));
    EXPECT_TRUE(NearlySame(Still(), start));
}

// Filled, at the far end of the viewer's range and at the near end turned so
// that a corner of the floor points at the viewer: every object is drawn, and
// the floor reaches its far edge and its near corner, where the depth range
// once cut it.
TEST_F(SceneE2e, AtBothEndsOfTheDistanceRangeTheWholeSceneIsDrawn)
{
    Pause();
    run.Keys({"w"});
    const struct {
        const char* what;
        std::vector<std::string> keys;
        double floorEdgeRow;  // where the floor's top (far) or bottom (near) edge must be
        bool top;
    } cases[] = {
        {"farthest", std::vector<std::string>(50, "End"), ProjectedRow(0.0, 0.25, kMinDistanceOffset, 0, 0, -5),
         true},
        {"nearest, corner ahead",
         [] {
             std::vector<std::string> keys(70, "Home");
             keys.insert(keys.end(), 79, "Left");  // yaw -0.79: the corner (-5, 0, 5) ahead
             return keys;
         }(),
         ProjectedRow(-0.79, 0.25, kMaxDistanceOffset, -5, 0, 5), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run.Keys(c.keys);
        const Image image = Still();
        EXPECT_GT(Count(image, floorPink), 10000);
        EXPECT_GT(Count(image, surfaceGold), 3000);
        EXPECT_GT(Count(image, barGreen), 1500);
        EXPECT_GT(Count(image, ringRed), 40);  // a thin ring, seen almost edge on
        EXPECT_GT(Count(image, ellipsoidViolet), 150);
        const Box floor = Extent(image, floorPink);
        EXPECT_NEAR(c.top ? floor.minY : floor.maxY, c.floorEdgeRow, 3.0);
    }
}

TEST_F(SceneE2e, RunStepAndSpeedKeysDriveTheAnimation)
{
    const Image a = run.Screenshot();
    run.Keys({}, 300);
    EXPECT_FALSE(run.Screenshot() == a);  // running: the ellipsoid moves

    Pause();
    const Image paused = Still();
    run.Keys({}, 300);
    EXPECT_TRUE(Still() == paused);

    // One step at the start speed, then one after doubling it twice: the
    // ellipsoid's centre moves about four times as far.
    const Box before = Extent(paused, ellipsoidViolet);
    run.Keys({"s"});
    const Image stepped = Still();
    const Box afterStep = Extent(stepped, ellipsoidViolet);
    run.Keys({}, 300);
    EXPECT_TRUE(Still() == stepped);  // a single step, then still
    run.Keys({"shift+f", "shift+f", "shift+f", "shift+f", "s"});
    const Box afterFastStep = Extent(Still(), ellipsoidViolet);
    const double slow = std::hypot(afterStep.cx - before.cx, afterStep.cy - before.cy);
    const double fast = std::hypot(afterFastStep.cx - afterStep.cx, afterFastStep.cy - afterStep.cy);
    EXPECT_GT(slow, 0.5);
    EXPECT_GT(fast, 2.5 * slow);
    run.Keys({"f", "f", "f", "f"});

    run.Keys({"R"});  // leaves single-step mode: running again
    const Image resumed = run.Screenshot();
    run.Keys({}, 300);
    EXPECT_FALSE(run.Screenshot() == resumed);
}

// F stops at half a turn a step: two steps then bring the ellipsoid back to
// where it was, and f brings the speed down again from there.
TEST_F(SceneE2e, TheSpeedKeysStopAtHalfATurnAStep)
{
    Pause();
    run.Keys({"s"});
    const Image start = Still();
    const Box startBox = Extent(start, ellipsoidViolet);
    ASSERT_GT(startBox.n, 0);
    // From 0.01, 12 presses reach 0.5; without the bound 30 give 327.68.
    run.Keys(std::vector<std::string>(30, "shift+f"));
    run.Keys({"s"});
    const Box half = Extent(Still(), ellipsoidViolet);
    EXPECT_GT(std::hypot(half.cx - startBox.cx, half.cy - startBox.cy), 20.0) << "the far side of its orbit";
    run.Keys({"s"});
    EXPECT_TRUE(Still() == start) << "a whole turn in two steps";
    // One f from the bound: a step is no longer half a turn.
    run.Keys({"f", "s", "s"});
    EXPECT_FALSE(Still() == start);
}

TEST_F(SceneE2e, AResizedWindowKeepsTheSceneUnstretched)
{
    Pause();
    const Box start = Extent(Still(), floorPink);
    run.Resize(1200, 600);
    const Image wide = Still();
    ASSERT_EQ(wide.width, 1200);
    const Box wider = Extent(wide, floorPink);
    // Same size on screen, only centred in the wider window.
    EXPECT_NEAR(wider.maxX - wider.minX, start.maxX - start.minX, 3);
    EXPECT_NEAR(wider.maxY - wider.minY, start.maxY - start.minY, 3);
    EXPECT_NEAR(wider.cx, start.cx + 200, 3);

    run.Resize(400, 600);  // narrower than 4:3: everything shrinks alike
    const Box narrow = Extent(Still(), floorPink);
    const double sx = double(narrow.maxX - narrow.minX) / (start.maxX - start.minX);
    const double sy = double(narrow.maxY - narrow.minY) / (start.maxY - start.minY);
    EXPECT_NEAR(sx, 0.5, 0.03);
    EXPECT_NEAR(sy, 0.5, 0.03);
}

// Thousands of random keys and some resizes, then Escape: no crash, no GL
// error, a clean exit (checked in TearDown).
TEST_F(SceneE2e, SoakOfRandomKeysAndResizes)
{
    const char* const keys[] = {"c", "f", "shift+f", "l", "m", "shift+m", "n", "r", "s", "w",
                                "Left", "Right", "Up", "Down", "Home", "End"};
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> pick(0, sizeof keys / sizeof keys[0] - 1);
    std::uniform_int_distribution<int> size(0, 1000);
    for (int round = 0; round < 15; round++) {
        std::vector<std::string> batch;
        for (int i = 0; i < 200; i++) {
            batch.push_back(keys[pick(random)]);
        }
        run.Keys(batch, 0, 2);
        run.Resize(size(random), size(random), 50);
    }
    run.Resize(0, 0, 100);  // as small as the server allows
    run.Keys({"n", "shift+m"}, 200);
}

}  // namespace
