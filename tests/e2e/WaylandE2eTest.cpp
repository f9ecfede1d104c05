// The real program as a native Wayland client, on a private headless weston,
// through Debian's Wayland build of GLFW unpacked into the build directory.
#include "tests/support/E2eHarness.h"
#include "tests/support/PngFile.h"
#include "tests/support/ShaderFiles.h"
#include "tests/support/StartupTextCheck.h"
#include "tests/support/WaylandCompositor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <thread>
#include <unistd.h>

#ifndef LUMIVEX_WAYLAND_GLFW_DIR
#error "LUMIVEX_WAYLAND_GLFW_DIR must name the folder holding the Wayland libglfw.so.3"
#endif

namespace {

// The floor's and the bars' colours in the compositor's output.
int CountColour(const Image& image, int r, int g, int b)
{
    return image.CountNear(r, g, b, 2);
}

const std::string glfwDir = LUMIVEX_WAYLAND_GLFW_DIR;

#define SKIP_WITHOUT_WAYLAND_GLFW()                                                                               \
    if (access((glfwDir + "/libglfw.so.3").c_str(), R_OK) != 0) {                                                 \
        GTEST_SKIP() << "no Wayland GLFW in " << glfwDir                                                          \
                     << " (scripts/test.sh fetches it with scripts/fetch-wayland-glfw.sh before the tests run)"; \
    }

TEST(WaylandE2e, StartsDrawsAndExitsCleanlyOnAHeadlessCompositor)
{
    SKIP_WITHOUT_WAYLAND_GLFW();
    WaylandCompositor compositor;
    if (!compositor.Ok()) {
        GTEST_SKIP() << "weston could not start: " << compositor.Failure();
    }

    // No DISPLAY: the X11 path is closed, so a window means Wayland.
    std::vector<std::string> environment = compositor.ClientEnvironment();
    environment.push_back("LD_LIBRARY_PATH=" + glfwDir);
    LumivexRun run;
    run.Start("", {}, "", environment);

    // A few seconds of frames, seen in the compositor's output: the scene is
    // there and the running animation changes it.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const Image first = compositor.Screenshot();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const Image second = compositor.Screenshot();
    ASSERT_TRUE(run.Running()) << run.Wait(0).out << run.Wait(0).err;
    ASSERT_FALSE(first.rgb.empty()) << "weston-screenshooter gave no image";
    EXPECT_GT(CountColour(second, 255, 102, 102), 500);  // floor
    EXPECT_GT(CountColour(second, 102, 230, 102), 100);  // bars
    EXPECT_FALSE(first == second);

    // A compositor cannot be made to type Escape from outside, so the test
    // ends the session instead: it stops weston, and GLFW answers the lost
    // connection with a close request, which ends the frame loop the same
    // way Escape does.
    compositor.Stop();
    const RunResult result = run.Wait(15);

    EXPECT_TRUE(result.exited) << "killed after the time-out, signal " << result.signal;
    EXPECT_EQ(result.exitStatus, 0);
    std::string rest;
    ExpectStartupText(result.out, &rest);
    EXPECT_EQ(rest, "");  // no "OpenGL ERROR" in any frame
    EXPECT_EQ(result.err, "");  // no GLFW error, no shader diagnostic
}

// The smallest rectangle holding every pixel for which `in` holds, right
// and bottom exclusive; all zero when there is none.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Box& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "[" << b.left << ", " << b.right << ") x [" << b.top << ", " << b.bottom << ")";
}

Box BoxWhere(const Image& image, const std::function<bool(int, int)>& in)
{
    Box box{image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (in(x, y)) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
    }
    return box.right == 0 ? Box{} : box;
}

Box LitBox(const Image& image)
{
    return BoxWhere(image, [&](int x, int y) {
        const uint8_t* p = image.At(x, y);
        return p[0] != 0 || p[1] != 0 || p[2] != 0;
    });
}

// Where `a` differs from `b`, a picture of the same scene without it.
Box ChangedBox(const Image& a, const Image& b)
{
    if (a.width != b.width || a.height != b.height) {
        return Box{};
    }
    return BoxWhere(a, [&](int x, int y) { return !std::equal(a.At(x, y), a.At(x, y) + 3, b.At(x, y)); });
}

Box Twice(const Box& b)
{
    return {2 * b.left, 2 * b.top, 2 * b.right, 2 * b.bottom};
}

// How far apart the two boxes' edges are, at most.
int EdgeDistance(const Box& a, const Box& b)
{
    return std::max({std::abs(a.left - b.left), std::abs(a.top - b.top), std::abs(a.right - b.right),
                     std::abs(a.bottom - b.bottom)});
}

// Pure white pixels in `box`: the text's core. A font enlarged from 13
// pixels blurs it to greys; glyphs made for the scale keep it.
int WhiteIn(const Image& image, const Box& box)
{
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const uint8_t* p = image.At(x, y);
            count += p[0] == 255 && p[1] == 255 && p[2] == 255 ? 1 : 0;
        }
    }
    return count;
}

// One scene at one output scale: plain, with the panel, with the vertex
// numbers, and with a shader error (the normals' blocks missing, which the
// plain picture does not need) in the banner.
struct Pictures {
    Image scene, panel, labels, banner;
};

Pictures TakePictures(int scale)
{
    Pictures pictures;
    WaylandCompositor compositor(1024, 768, scale);
    if (!compositor.Ok()) {
        ADD_FAILURE() << "weston could not start at scale " << scale << ": " << compositor.Failure();
        return pictures;
    }
    std::vector<std::string> environment = compositor.ClientEnvironment();
    environment.push_back("LD_LIBRARY_PATH=" + glfwDir);
    const std::string broken =
        WithoutBlock(WithoutBlock(ShippedShaderFile(), "vertexShader_PosColorNormalInfo"), "geomShaderNormals");
    const struct {
        Image* picture;
        std::vector<std::string> extra;
    } runs[] = {
        {&pictures.scene, {}},
        {&pictures.panel, {"--panel", "--frames", "3"}},
        {&pictures.labels, {"--vertex-numbers"}},
        {&pictures.banner, {}},
    };
    for (const auto& r : runs) {
        const bool withError = r.picture == &pictures.banner;
        SCOPED_TRACE(::testing::Message() << "scale " << scale << ", run " << (&r - runs));
        LumivexRun run(withError ? ShaderFile::Custom : ShaderFile::Shipped, broken);
        std::vector<std::string> args = {"--paused", "--resolution", "3", "--screenshot", "shot.png"};
        args.insert(args.end(), r.extra.begin(), r.extra.end());
        run.Start("", args, "", environment);
        const RunResult result = run.Wait(30);
        EXPECT_TRUE(result.exited) << "killed after the time-out, signal " << result.signal;
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_NE(result.out.find("Screenshot saved to shot.png.\n"), std::string::npos) << result.out;
        if (withError) {
            EXPECT_NE(result.err.find("vertexShader_PosColorNormalInfo"), std::string::npos) << result.err;
        } else {
            EXPECT_EQ(result.err, "");
        }
        *r.picture = ReadPngFile(run.WorkDir() + "/shot.png");
    }
    return pictures;
}

// At output scale 2 the framebuffer is twice the window in each direction.
// The pictures then hold the scene at twice the pixels, and the panel, the
// banner and the vertex numbers at the same size in window units: every box
// twice the one at scale 1 (the panel's and the labels' within a pixel, the
// one that smoothing and centring on a vertex may take), their text with
// four times the white pixels. The compositor's seat has no pointer, where
// the panel's library once crashed creating its cursors.
TEST(WaylandE2e, AtOutputScaleTwoEverythingIsDrawnAtTwiceThePixels)
{
    SKIP_WITHOUT_WAYLAND_GLFW();
    const Pictures one = TakePictures(1);
    const Pictures two = TakePictures(2);
    ASSERT_EQ(one.scene.width, 800);
    ASSERT_EQ(one.scene.height, 600);
    // A screenshot of the first frame, taken once the scale has come.
    EXPECT_EQ(two.scene.width, 1600);
    EXPECT_EQ(two.scene.height, 1200);

    EXPECT_EQ(LitBox(two.scene), Twice(LitBox(one.scene)));
    EXPECT_GT(LitBox(one.scene).right, 0);

    const struct {
        const char* what;
        const Image& atOne;
        const Image& atTwo;
        int edgeSlack;
    } overlays[] = {
        {"panel", one.panel, two.panel, 1},
        {"vertex numbers", one.labels, two.labels, 1},
        {"banner", one.banner, two.banner, 0},
    };
    for (const auto& o : overlays) {
        SCOPED_TRACE(o.what);
        const Box atOne = ChangedBox(o.atOne, one.scene);
        const Box atTwo = ChangedBox(o.atTwo, two.scene);
        ASSERT_GT(atOne.right, 0) << "drawn at scale 1";
        EXPECT_LE(EdgeDistance(atTwo, Twice(atOne)), o.edgeSlack) << atTwo << " against " << Twice(atOne);
        // The panel's frame time varies its digits a little from run to run.
        const double whiteRatio = static_cast<double>(WhiteIn(o.atTwo, atTwo)) / WhiteIn(o.atOne, atOne);
        EXPECT_GT(whiteRatio, 3.8);
        EXPECT_LT(whiteRatio, 4.2);
    }
}

}  // namespace
