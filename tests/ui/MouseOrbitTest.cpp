/*
 * Checks that pointer drags and wheel steps change the viewer's global camera values by the right
 * amounts, within their bounds, and report the right follow-up. A drag is a press that fixes the
 * start position, then moves that each turn the camera by the distance from the last accepted
 * position, as a share of the window width. Because the camera values are globals, they are reset
 * before each test and again before each table row.
 */
#include "ui/MouseOrbit.h"

#include "control/Controls.h"
#include "core/MathConstants.h"
#include "scene/AppState.h"
#include "scene/Viewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

class MouseOrbitTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAppState(); }
};

// Each case starts from the start-up state with a drag begun at (100, 100)
// in an 800-wide window, unless it says otherwise.
TEST_F(MouseOrbitTest, DragsTurnAndTiltWithinTheKeysRanges)
{
    struct Case {
        const char* what;
        // Runs after the press at (100, 100). Only its last move's follow-up is returned, so what
        // earlier moves in a gesture report goes unchecked.
        std::function<unsigned(MouseOrbit&)> gesture;
        // Yaw is minus pi times the horizontal share of the width: from 100 to 500 in 800 is
        // 400/800, so -pi/2. Pitch starts at 0.25 and gains pi times the vertical pixels over the
        // same width: 80/800 adds pi/10.
        double yaw, pitch;
        unsigned followUp;
    };
    const Case cases[] = {
        {"half the width right: a quarter turn, the scene follows the pointer",
         [](MouseOrbit& m) { return m.MoveTo(500, 100, 800); }, -kPi / 2, 0.25, kViewChanged},
        {"three quarters of the width left",
         [](MouseOrbit& m) { return m.MoveTo(-500, 100, 800); }, 3 * kPi / 4, 0.25, kViewChanged},
        {"downwards raises the viewer at the same rate",
         [](MouseOrbit& m) { return m.MoveTo(100, 180, 800); }, 0.0, 0.25 + kPi / 10, kViewChanged},
        {"a huge vertical drag stops at the pitch bound",
         [](MouseOrbit& m) { return m.MoveTo(100, -1e9, 800); }, 0.0, -kMaxPitch, kViewChanged},
        {"motion adds up from the last position",
         [](MouseOrbit& m) { m.MoveTo(300, 100, 800); return m.MoveTo(200, 100, 800); }, -kPi / 8, 0.25, kViewChanged},
        {"a narrower window turns more per pixel",
         [](MouseOrbit& m) { return m.MoveTo(200, 100, 400); }, -kPi / 4, 0.25, kViewChanged},
        {"a zero-width window turns nothing, and its position is the next start",
         [](MouseOrbit& m) { m.MoveTo(700, 100, 0); return m.MoveTo(800, 100, 800); }, -kPi / 8, 0.25, kViewChanged},
        {"a position that is not a number is dropped",
         [](MouseOrbit& m) { m.MoveTo(nan, inf, 800); return m.MoveTo(100, 100, 800); }, 0.0, 0.25, kNoFollowUp},
        {"after the release nothing turns",
         [](MouseOrbit& m) { m.Release(); return m.MoveTo(500, 500, 800); }, 0.0, 0.25, kNoFollowUp},
        {"a press at a position that is not a number starts no drag",
         [](MouseOrbit& m) { m.Press(nan, 0); return m.MoveTo(500, 500, 800); }, 0.0, 0.25, kNoFollowUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test, so without this reset each row would start from the
        // camera the row before it left.
        ResetAppState();
        MouseOrbit orbit;
        orbit.Press(100, 100);
        EXPECT_EQ(c.gesture(orbit), c.followUp);
        EXPECT_NEAR(cameraYaw, c.yaw, 1e-12);
        EXPECT_NEAR(cameraPitch, c.pitch, 1e-12);
        // No drag may touch the distance, hence the exact comparison.
        EXPECT_EQ(cameraDistanceOffset, 0.0);
    }
}

TEST_F(MouseOrbitTest, DragAcrossTheWrapStaysInRange)
{
    MouseOrbit orbit;
    orbit.Press(800, 0);
    orbit.MoveTo(0, 0, 800);  // the whole width: half a turn
    // Half a turn lies on the edge of the range, where pi and -pi are the same direction, so the
    // sign is left open.
    EXPECT_NEAR(std::fabs(cameraYaw), kPi, 1e-12);

    // Set directly, so that the next small drag crosses the edge: 3.0 + pi/8 is about 3.393,
    // beyond pi, and comes back as about -2.891.
    cameraYaw = 3.0;
    orbit.Press(100, 0);
    orbit.MoveTo(0, 0, 800);  // + pi/8
    EXPECT_NEAR(cameraYaw, 3.0 + kPi / 8 - 2 * kPi, 1e-12);
    orbit.MoveTo(-1e12, 0, 800);  // many turns at once
    // After so many turns rounding swamps the exact angle, so only the range is checked.
    EXPECT_GE(cameraYaw, -kPi);
    EXPECT_LE(cameraYaw, kPi);
}

TEST_F(MouseOrbitTest, WheelStepsMoveLikeHomeAndEndAndClamp)
{
    const struct {
        const char* what;
        // One step is worth 0.2 of distance offset, and fractions scale with it: 0.35 gives 0.07.
        double offset;
        double distanceOffset;
        unsigned followUp;
    } cases[] = {
        {"one step away from the user: nearer", 1.0, 0.2, kViewChanged},
        {"one step towards the user: farther", -1.0, -0.2, kViewChanged},
        {"a touchpad fraction", 0.35, 0.07, kViewChanged},
        {"a huge delta stops at the near bound", 1e12, kMaxDistanceOffset, kViewChanged},
        {"a huge delta stops at the far bound", -1e300, kMinDistanceOffset, kViewChanged},
        {"infinity changes nothing", inf, 0.0, kNoFollowUp},
        {"a sideways scroll changes nothing", 0.0, 0.0, kNoFollowUp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAppState();
        EXPECT_EQ(ScrollViewer(c.offset), c.followUp);
        EXPECT_NEAR(cameraDistanceOffset, c.distanceOffset, 1e-12);
    }

    // Five wheel steps land exactly where five Home presses do.
    ResetAppState();
    for (int i = 0; i < 5; i++) {
        MoveViewer(0.2);
    }
    // Saved before the reset below clears it. The comparison is exact, so both paths must add the
    // same 0.2 with the same rounding five times over.
    const double byKeys = cameraDistanceOffset;
    ResetAppState();
    for (int i = 0; i < 5; i++) {
        ScrollViewer(1.0);
    }
    EXPECT_EQ(cameraDistanceOffset, byKeys);
}

}  // namespace
