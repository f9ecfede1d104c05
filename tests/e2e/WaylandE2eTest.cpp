// The real program as a native Wayland client, on a private headless weston,
// through Debian's Wayland build of GLFW unpacked into the build directory.
#include "tests/support/E2eHarness.h"
#include "tests/support/StartupTextCheck.h"
#include "tests/support/WaylandCompositor.h"

#include <gtest/gtest.h>

#include <chrono>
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

TEST(WaylandE2e, StartsDrawsAndExitsCleanlyOnAHeadlessCompositor)
{
    const std::string glfwDir = LUMIVEX_WAYLAND_GLFW_DIR;
    if (access((glfwDir + "/libglfw.so.3").c_str(), R_OK) != 0) {
        GTEST_SKIP() << "no Wayland GLFW in " << glfwDir
                     << " (scripts/test.sh fetches it with scripts/fetch-wayland-glfw.sh before the tests run)";
    }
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

}  // namespace
