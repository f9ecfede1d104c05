// The teaching views in the real program: the checker's seams and its
// undoing, the vertex numbers where the projection puts them, flat against
// smooth along a scan line, and a learner's shader animated by lumivexTime.
#include "control/Controls.h"
#include "scene/AppState.h"
#include "scene/Projection.h"
#include "scene/SceneObjects.h"
#include "scene/ShapeVertexLabels.h"
#include "scene/ShownView.h"
#include "scene/Viewer.h"
#include "tests/support/E2eHarness.h"
#include "tests/support/PngFile.h"
#include "tests/support/ShaderFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

// --screenshot with `args` in a fresh run; the picture it wrote.
Image Shot(const VirtualDisplay& display, std::vector<std::string> args)
{
    LumivexRun run;
    args.insert(args.end(), {"--screenshot", "shot.png"});
    run.Start(display.Name(), args);
    ExpectCleanExit(run.Wait());
    return ReadPngFile(run.WorkDir() + "/shot.png");
}

// The checker's seam columns, light and dark squares (unlit: exact).
int Magenta(const Image& image)
{
    return image.CountNear(255, 0, 255, 1) + image.CountNear(128, 0, 128, 1);
}
int SeamBlue(const Image& image)
{
    return image.CountNear(0, 102, 255, 1) + image.CountNear(0, 51, 128, 1);
}

TEST(TeachingViewsE2e, TheCheckerShowsBothSeamsFromBehindAndTGivesThePictureBack)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    LumivexRun run;
    run.Start(display.Name(), {"--paused", "--fill", "--yaw", "3.14159"});
    ASSERT_TRUE(run.WaitForWindow()) << run.Wait(1).err;
    const Image plain = run.Screenshot();
    run.Keys({"t"});
    const Image checker = run.Screenshot();
    run.Keys({"T"});
    const Image back = run.Screenshot();
    // Mode 1 draws edges and normals only: T changes nothing there.
    run.Keys({"n"});
    const Image edges = run.Screenshot();
    run.Keys({"t"});
    const Image edgesWithT = run.Screenshot();
    run.Keys({"Escape"}, 0);
    ExpectCleanExit(run.Wait());

    EXPECT_EQ(Magenta(plain) + SeamBlue(plain), 0);
    EXPECT_GT(Magenta(checker), 100);
    EXPECT_GT(SeamBlue(checker), 100);
    EXPECT_TRUE(back == plain);
    EXPECT_FALSE(edges == plain);
    EXPECT_TRUE(edgesWithT == edges);
}

// The labels' own colours, which nothing else in the scene has.
bool LabelPixel(const uint8_t* p)
{
    const bool grey = p[0] == p[1] && p[1] == p[2];
    return grey && (p[0] == 255 || p[0] == 150);
}

TEST(TeachingViewsE2e, VertexNumbersAtResolution3SitWhereTheProjectionPutsThem)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    const std::vector<std::string> state = {"--paused", "--resolution", "3"};
    std::vector<std::string> withNumbers = state;
    withNumbers.push_back("--vertex-numbers");
    const Image without = Shot(display, state);
    const Image with = Shot(display, withNumbers);
    ASSERT_EQ(with.width, 800);
    ASSERT_EQ(with.height, 600);

    // The same state, projected GL-free.
    ResetAppState();
    SetMeshResolution(3);
    ApplyMeshResolution();
    RebuildViewMatrix();
    projMatrix = FrustumProjection(800, 600);
    ShapeVertexArrays arrays;
    arrays.Update(false);
    std::vector<VertexLabel> labels;
    SceneVertexLabels(arrays, 800, 600, labels);
    ASSERT_EQ(labels.size(), 2u * 32 + 9 + 8);  // two bars, the ring, the ellipsoid

    const auto near = [](const VertexLabel& l, int x, int y, int dx, int dy) {
        return std::abs(x - static_cast<int>(l.x)) <= dx && std::abs(y - static_cast<int>(l.y)) <= dy;
    };
    // Every label has its text at its vertex...
    for (const VertexLabel& label : labels) {
        int found = 0;
        for (int y = static_cast<int>(label.y) - 5; y <= static_cast<int>(label.y) + 5; y++) {
            for (int x = static_cast<int>(label.x) - 4; x <= static_cast<int>(label.x) + 4; x++) {
                found += LabelPixel(with.At(x, y)) ? 1 : 0;
            }
        }
        EXPECT_GT(found, 0) << "vertex " << label.number << " at " << label.x << ", " << label.y;
    }
    // ...and there is no label text anywhere else (two digits are 14
    // pixels wide, a line 13 high, centred on the vertex).
    int stray = 0, text = 0;
    for (int y = 0; y < with.height; y++) {
        for (int x = 0; x < with.width; x++) {
            EXPECT_FALSE(LabelPixel(without.At(x, y)));
            if (!LabelPixel(with.At(x, y))) {
                continue;
            }
            text++;
            bool placed = false;
            for (const VertexLabel& label : labels) {
                placed = placed || near(label, x, y, 9, 8);
            }
            stray += placed ? 0 : 1;
        }
    }
    EXPECT_GT(text, 200);
    EXPECT_EQ(stray, 0);
}

// Brightness (r + g + b) along the row through the middle of the lit
// ellipsoid: its longest run of violet pixels.
std::vector<int> EllipsoidScanLine(const Image& image)
{
    const auto violet = [](const uint8_t* p) { return p[2] > p[0] && p[0] > p[1] && p[2] - p[1] > 40; };
    int bestRow = 0, bestCount = 0;
    for (int y = 0; y < image.height; y++) {
        int count = 0;
        for (int x = 0; x < image.width; x++) {
            count += violet(image.At(x, y)) ? 1 : 0;
        }
        if (count > bestCount) {
            bestCount = count;
            bestRow = y;
        }
    }
    std::vector<int> best, run;
    for (int x = 0; x <= image.width; x++) {
        if (x < image.width && violet(image.At(x, bestRow))) {
            const uint8_t* p = image.At(x, bestRow);
            run.push_back(p[0] + p[1] + p[2]);
        } else {
            if (run.size() > best.size()) {
                best = run;
            }
            run.clear();
        }
    }
    return best;
}

struct Steps {
    double unchanged;  // share of neighbouring pixels of equal brightness
    int largest;       // the largest change between neighbours
};

// Over the middle half of the line: towards the rim the light grazes the
// squashed surface and changes fast in both shadings.
Steps Measure(const std::vector<int>& line)
{
    int same = 0, largest = 0;
    const size_t begin = line.size() / 4, end = line.size() - line.size() / 4;
    for (size_t k = begin + 1; k < end; k++) {
        const int d = std::abs(line[k] - line[k - 1]);
        same += d == 0 ? 1 : 0;
        largest = std::max(largest, d);
    }
    return {end > begin + 1 ? double(same) / double(end - begin - 1) : 0.0, largest};
}

TEST(TeachingViewsE2e, FlatShadingChangesStepwiseAcrossTheEllipsoidAndSmoothShadingGradually)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    const std::vector<std::string> lit = {"--paused", "--lighting", "--fill", "--resolution", "12", "--distance", "25"};
    std::vector<std::string> flat = lit;
    flat.push_back("--flat");
    const std::vector<int> smoothLine = EllipsoidScanLine(Shot(display, lit));
    const std::vector<int> flatLine = EllipsoidScanLine(Shot(display, flat));
    ASSERT_GT(smoothLine.size(), 30u);
    ASSERT_GT(flatLine.size(), 30u);
    const Steps smooth = Measure(smoothLine), faceted = Measure(flatLine);
    std::string profile;
    for (int v : flatLine) {
        profile += std::to_string(v) + " ";
    }
    profile += "\nsmooth: ";
    for (int v : smoothLine) {
        profile += std::to_string(v) + " ";
    }
    // Flat: constant across each face, with jumps at its edges.
    EXPECT_GT(faceted.unchanged, 0.7) << profile;
    EXPECT_GE(faceted.largest, 10) << profile;
    // Smooth: it changes nearly everywhere, and never by a face's jump.
    EXPECT_LT(smooth.unchanged, 0.3) << profile;
    EXPECT_LE(2 * smooth.largest, faceted.largest) << profile;
}

// A live save whose fragment shader colours by lumivexTime, and marks the
// pointer through lumivexMouse: the picture changes while the animation is
// paused, and the mark is where the pointer is, counted from the bottom.
TEST(TeachingViewsE2e, ALiveSaveUsingLumivexTimeChangesThePausedPicture)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    LumivexRun run;
    run.Start(display.Name(), {"--paused", "--fill"});
    ASSERT_TRUE(run.WaitForWindow()) << run.Wait(1).err;
    run.Xdotool({"mousemove", "--window", run.WindowId(), "400", "440"});
    const Image still1 = run.Screenshot();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const Image still2 = run.Screenshot();

    std::string glsl = ShippedShaderFile();
    const std::string line = "    outputColor = vec4(fragColor, 1.0);";
    const size_t at = glsl.find(line);
    ASSERT_NE(at, std::string::npos);
    glsl.replace(at, line.size(),
                 "    outputColor = distance(gl_FragCoord.xy, lumivexMouse) < 6.0 ? vec4(0.0, 1.0, 0.0, 1.0)\n"
                 "                : vec4(fragColor * (0.2 + 0.8 * fract(lumivexTime)), 1.0);");
    const std::string declaration = "out vec4 outputColor;\n\nvoid main()";
    const size_t main = glsl.find(declaration);
    ASSERT_NE(main, std::string::npos);
    glsl.replace(main, declaration.size(),
                 "out vec4 outputColor;\nuniform float lumivexTime;\nuniform vec2 lumivexMouse;\n\nvoid main()");
    std::FILE* file = std::fopen((run.WorkDir() + "/Lumivex.glsl").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(glsl.data(), 1, glsl.size(), file);
    std::fclose(file);
    std::this_thread::sleep_for(std::chrono::milliseconds(900));

    const Image timed1 = run.Screenshot();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Image timed2 = run.Screenshot();
    run.Keys({"Escape"}, 0);
    const RunResult result = run.Wait();
    ExpectCleanExit(result);
    EXPECT_NE(result.out.find("Reloaded the shaders from Lumivex.glsl.\n"), std::string::npos) << result.out;

    EXPECT_TRUE(still1 == still2);  // paused: the shipped shaders stand still
    EXPECT_FALSE(timed1 == timed2);
    // The pointer's mark: at (400, 440) from the top, on the floor; not
    // 20 pixels above or below, nor in the picture before the save.
    const auto green = [](const Image& image, int x, int y) {
        const uint8_t* p = image.At(x, y);
        return p[0] == 0 && p[1] == 255 && p[2] == 0;
    };
    EXPECT_TRUE(green(timed1, 400, 440));
    EXPECT_FALSE(green(timed1, 400, 420));
    EXPECT_FALSE(green(timed1, 400, 460));
    EXPECT_FALSE(green(still1, 400, 440));
}

}  // namespace
