// The mouse and the control panel on the real program under a virtual X
// server.
#include "tests/support/E2eHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The floor's 8-bit colour.
const int floorR = 255, floorG = 102, floorB = 102;

bool IsFloor(const uint8_t* p)
{
    return std::abs(p[0] - floorR) <= 2 && std::abs(p[1] - floorG) <= 2 && std::abs(p[2] - floorB) <= 2;
}

// Width and height of the box around the floor's pixels.
struct Size {
    int width = 0, height = 0;
};

Size FloorSize(const Image& image)
{
    int minX = image.width, maxX = -1, minY = image.height, maxY = -1;
    for (int y = 0; y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            if (IsFloor(image.At(x, y))) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    return maxX < 0 ? Size{} : Size{maxX - minX, maxY - minY};
}

// The program with its window up and the animation paused (R), so that
// screenshots can be compared; every test ends it with Escape and checks the
// clean exit and a quiet console.
class MouseAndPanelE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
        run.Start(display.Name());
        ASSERT_TRUE(run.WaitForWindow()) << run.Wait(1).err;
        run.Keys({"r"});
    }
    void TearDown() override
    {
        if (HasFatalFailure() && run.WindowId().empty()) {
            return;
        }
        run.Keys({"Escape"}, 0);
        const RunResult result = run.Wait();
        EXPECT_TRUE(result.exited) << "signal " << result.signal;
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.out.find("OpenGL ERROR"), std::string::npos) << result.out;
        EXPECT_EQ(result.err, "");
    }

    // Pointer moves in window coordinates.
    void MoveTo(int x, int y) { run.Xdotool({"mousemove", "--window", run.WindowId(), Num(x), Num(y)}, 100); }
    void Drag(int x0, int y0, int x1, int y1)
    {
        MoveTo(x0, y0);
        run.Xdotool({"mousedown", "1"}, 100);
        MoveTo(x1, y1);
        run.Xdotool({"mouseup", "1"});
    }
    // Wheel steps: button 4 away from the user, 5 towards.
    void Wheel(int button, int steps)
    {
        run.Xdotool({"click", "--repeat", Num(steps), "--delay", "30", Num(button)});
    }
    static std::string Num(int n) { return std::to_string(n); }

    VirtualDisplay display;
    LumivexRun run;
};

TEST_F(MouseAndPanelE2e, ADragTurnsTheViewerAndEndsWhenReleasedOutsideTheWindow)
{
    const Image start = run.Screenshot();
    Drag(200, 300, 400, 300);
    EXPECT_FALSE(run.Screenshot() == start);
    Drag(400, 300, 200, 300);  // the way back
    EXPECT_TRUE(NearlySame(run.Screenshot(), start));

    Drag(300, 200, 300, 300);  // downwards: from higher up the floor looks deeper
    EXPECT_GT(FloorSize(run.Screenshot()).height, FloorSize(start).height + 20);
    Drag(300, 300, 300, 200);
    EXPECT_TRUE(NearlySame(run.Screenshot(), start));

    // Pressed inside, released far outside the 800 x 600 window: moving
    // back in with the button up turns nothing.
    MoveTo(300, 300);
    run.Xdotool({"mousedown", "1"}, 100);
    run.Xdotool({"mousemove", "1250", "1000"}, 100);
    run.Xdotool({"mouseup", "1"});
    const Image released = run.Screenshot();
    EXPECT_FALSE(released == start);
    MoveTo(100, 100);
    MoveTo(700, 500);
    EXPECT_TRUE(run.Screenshot() == released);
}

TEST_F(MouseAndPanelE2e, WheelStepsZoomLikeHomeAndEnd)
{
    const Image start = run.Screenshot();
    run.Keys(std::vector<std::string>(5, "Home"));
    const Image nearerByKeys = run.Screenshot();
    run.Keys(std::vector<std::string>(5, "End"));

    Wheel(4, 5);
    const Image nearer = run.Screenshot();
    EXPECT_GT(FloorSize(nearer).width, FloorSize(start).width + 10);
    EXPECT_TRUE(NearlySame(nearer, nearerByKeys));
    Wheel(5, 10);
    EXPECT_LT(FloorSize(run.Screenshot()).width, FloorSize(start).width - 10);
    Wheel(4, 5);
    EXPECT_TRUE(NearlySame(run.Screenshot(), start));
}

}  // namespace
