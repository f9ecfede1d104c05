/*
 * Drives the viewer, mesh, speed and shading controls with values far outside what a key press
 * gives, and reads the results straight from the global application state. Each control changes
 * that state and returns follow-up flags, which tell the caller what has to be rebuilt, so the
 * table checks both the stored value and the flags. Because the state is global, it has to be
 * reset before each test and again between the cases of a loop. The later tests check that turns
 * add up across the wrap, and that resetting the viewer leaves every other setting they moved as
 * it was.
 */
#include "control/Controls.h"

#include "core/MathConstants.h"
#include "scene/AppState.h"
#include "scene/Viewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// A check can't compare a value with nan, which is unequal even to itself; the cases expect the
// value from before the call instead.
const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAppState(); }
};

// The steps that keys never take but a drag, a wheel or a slider can: every
// result stays inside its range, and what is not a number changes nothing.
TEST_F(ControlsTest, LargeAndNonFiniteStepsKeepEveryValueInRange)
{
    // One call on freshly reset state: apply makes it and returns its follow-up flags, and check
    // then reads the globals. Both are stored as functions so that nothing runs until the loop has
    // reset the state.
    struct Case {
        const char* what;
        std::function<unsigned()> apply;
        std::function<void()> check;
        unsigned followUp;
    };
    // Finite values are wrapped or clamped, while non-finite ones are refused and leave the old
    // value. Yaw wraps by whole turns: -1.9 pi plus 2 pi gives 0.1 pi. Speed also refuses 0, which
    // keeps 0.01, yet the tiny positive 5e-324 is raised to kMinSpeed. A larger distance offset
    // means a nearer viewer, so distance 25 gives the maximum offset and 100 the minimum. Cases
    // that first put yaw at 2.5 tell setting from adding: -1.25 must be stored as it is, where
    // adding would give 1.25.
    const Case cases[] = {
        {"yaw: ten and a bit turns", [] { return TurnViewer(20 * kPi + 0.5); },
         [] { EXPECT_NEAR(cameraYaw, 0.5, 1e-12); }, kViewChanged},
        {"yaw: just under a turn back", [] { return TurnViewer(-1.9 * kPi); },
         [] { EXPECT_NEAR(cameraYaw, 0.1 * kPi, 1e-12); }, kViewChanged},
        {"yaw: infinite", [] { return TurnViewer(inf); }, [] { EXPECT_EQ(cameraYaw, 0.0); }, kNoFollowUp},
        {"pitch: huge up", [] { return TiltViewer(1e300); }, [] { EXPECT_EQ(cameraPitch, kMaxPitch); }, kViewChanged},
        {"pitch: huge down", [] { return TiltViewer(-1e300); }, [] { EXPECT_EQ(cameraPitch, -kMaxPitch); }, kViewChanged},
        {"pitch: NaN", [] { return TiltViewer(nan); }, [] { EXPECT_EQ(cameraPitch, 0.25); }, kNoFollowUp},
        {"distance: huge nearer", [] { return MoveViewer(1e9); },
         [] { EXPECT_EQ(cameraDistanceOffset, kMaxDistanceOffset); }, kViewChanged},
        {"distance: -inf", [] { return MoveViewer(-inf); }, [] { EXPECT_EQ(cameraDistanceOffset, 0.0); }, kNoFollowUp},
        {"resolution: set above the bound", [] { return SetMeshResolution(1000); },
         [] { EXPECT_EQ(meshResolution, kMaxResolution); }, kMeshResolution},
        {"resolution: set below the bound", [] { return SetMeshResolution(-5); },
         [] { EXPECT_EQ(meshResolution, kMinResolution); }, kMeshResolution},
        {"resolution: steps that would overflow", [] { return StepMeshResolution(std::numeric_limits<int>::max()); },
         [] { EXPECT_EQ(meshResolution, kMaxResolution); }, kMeshResolution},
        {"resolution: five steps up", [] { return StepMeshResolution(5); },
         [] { EXPECT_EQ(meshResolution, 9); }, kMeshResolution},
        {"culling set to what it is", [] { return SetCulling(true); }, [] { EXPECT_TRUE(cullEnabled); }, kCullChanged},
        {"fill set on", [] { return SetFillMode(true); }, [] { EXPECT_TRUE(fillMode); }, kFillChanged},
        {"speed set outright", [] { return SetSpeed(0.25); }, [] { EXPECT_EQ(animIncrement, 0.25); }, kNoFollowUp},
        {"speed set to 0", [] { return SetSpeed(0.0); }, [] { EXPECT_EQ(animIncrement, 0.01); }, kNoFollowUp},
        {"speed set to NaN", [] { return SetSpeed(nan); }, [] { EXPECT_EQ(animIncrement, 0.01); }, kNoFollowUp},
        {"speed set above the range", [] { return SetSpeed(1e300); }, [] { EXPECT_EQ(animIncrement, kMaxSpeed); },
         kNoFollowUp},
        {"speed set below the range", [] { return SetSpeed(5e-324); },
         [] { EXPECT_EQ(animIncrement, kMinSpeed); }, kNoFollowUp},
        {"speed scaled past the top", [] { return ScaleSpeed(1e9); }, [] { EXPECT_EQ(animIncrement, kMaxSpeed); },
         kNoFollowUp},
        {"speed scaled past the bottom", [] { return ScaleSpeed(1e-9); },
         [] { EXPECT_EQ(animIncrement, kMinSpeed); }, kNoFollowUp},
        {"speed scaled by infinity", [] { return ScaleSpeed(inf); }, [] { EXPECT_EQ(animIncrement, 0.01); },
         kNoFollowUp},
        {"speed scaled by 0", [] { return ScaleSpeed(0.0); }, [] { EXPECT_EQ(animIncrement, 0.01); }, kNoFollowUp},
        {"lighting set off while off", [] { return SetLighting(false); }, [] { EXPECT_FALSE(litShading); },
         kLightingChanged},
        {"yaw set outright", [] { return SetViewerYaw(-kPi); }, [] { EXPECT_EQ(cameraYaw, -kPi); }, kViewChanged},
        {"yaw set past pi wraps", [] { return SetViewerYaw(4.0); }, [] { EXPECT_EQ(cameraYaw, 4.0 - 2 * kPi); },
         kViewChanged},
        {"yaw set to NaN", [] { return SetViewerYaw(nan); }, [] { EXPECT_EQ(cameraYaw, 0.0); }, kNoFollowUp},
        {"yaw set from a turned view", [] { cameraYaw = 2.5; return SetViewerYaw(-1.25); },
         [] { EXPECT_EQ(cameraYaw, -1.25); }, kViewChanged},
        {"yaw set to NaN from a turned view", [] { cameraYaw = 2.5; return SetViewerYaw(nan); },
         [] { EXPECT_EQ(cameraYaw, 2.5); }, kNoFollowUp},
        {"pitch set outright", [] { return SetViewerPitch(-0.7); }, [] { EXPECT_EQ(cameraPitch, -0.7); },
         kViewChanged},
        {"pitch set beyond the bound", [] { return SetViewerPitch(2.0); }, [] { EXPECT_EQ(cameraPitch, kMaxPitch); },
         kViewChanged},
        {"distance 25 is the nearest", [] { return SetViewerDistance(25.0); },
         [] { EXPECT_EQ(cameraDistanceOffset, kMaxDistanceOffset); }, kViewChanged},
        {"distance beyond 37 stops there", [] { return SetViewerDistance(100.0); },
         [] { EXPECT_EQ(cameraDistanceOffset, kMinDistanceOffset); }, kViewChanged},
        {"distance infinite", [] { return SetViewerDistance(inf); }, [] { EXPECT_EQ(cameraDistanceOffset, 0.0); },
         kNoFollowUp},
        {"normals mode set above the bound", [] { return SetNormalsMode(7); },
         [] { EXPECT_EQ(normalsMode, 2); }, kNoFollowUp},
        {"normals mode set below the bound", [] { normalsMode = 2; return SetNormalsMode(-1); },
         [] { EXPECT_EQ(normalsMode, 0); }, kNoFollowUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test, so without this reset a case would start from the
        // values the previous one left, and the expected starting values such as pitch 0.25 would
        // not hold.
        ResetAppState();
        // The flags are compared exactly, so an unneeded rebuild fails as well as a forgotten one.
        // Speed and normals mode return kNoFollowUp even when they change, so for them only check
        // can tell a stored value from a refused one.
        EXPECT_EQ(c.apply(), c.followUp);
        c.check();
        // Checked after every case, including those that leave yaw alone. Both ends are allowed,
        // since a yaw set to exactly -pi is kept.
        EXPECT_GE(cameraYaw, -kPi);
        EXPECT_LE(cameraYaw, kPi);
    }
}

// A drag of many small steps ends where one step of their sum does, up to
// rounding: the wrap loses no turn.
TEST_F(ControlsTest, ManySmallTurnsAgreeWithOneLargeTurn)
{
    // The sum is 37 radians, nearest to six full turns (about 37.699), so both ways should end
    // near -0.699. That is far from the seam at pi, so rounding can't put the two results on
    // opposite sides of it.
    for (int i = 0; i < 1000; i++) {
        TurnViewer(0.037);
    }
    // Copied now because the reset below overwrites cameraYaw.
    const double stepped = cameraYaw;
    ResetAppState();
    TurnViewer(37.0);
    EXPECT_NEAR(stepped, cameraYaw, 1e-9);
}

// Backspace and the panel's button: the viewer goes back to its start
// however far it was moved, and nothing else changes.
TEST_F(ControlsTest, ResetViewerPutsBackOnlyTheViewer)
{
    // Everything is moved away from its starting value first; a setting left at its start would
    // look the same whether or not the reset had touched it.
    TurnViewer(-2.5);
    TiltViewer(-1.0);
    MoveViewer(-8.0);
    SetMeshResolution(17);
    SetNormalsMode(2);
    SetFillMode(true);
    SetCulling(false);
    SetLighting(true);
    StepAnimation();
    SetSpeed(0.3);
    // Written directly, as a phase in mid-cycle. 0.625 is exact in binary, so the comparison at
    // the end needs no tolerance.
    animPhase = 0.625;

    EXPECT_EQ(ResetViewer(), kViewChanged);
    EXPECT_EQ(cameraYaw, 0.0);
    // The viewer starts tilted, so its reset pitch is 0.25 and not 0.
    EXPECT_EQ(cameraPitch, 0.25);
    EXPECT_EQ(cameraDistanceOffset, 0.0);
    EXPECT_EQ(meshResolution, 17);
    EXPECT_EQ(normalsMode, 2);
    EXPECT_TRUE(fillMode);
    EXPECT_FALSE(cullEnabled);
    EXPECT_TRUE(litShading);
    // StepAnimation sets both flags to ask for a single frame, and that pending step has to
    // survive the viewer's reset.
    EXPECT_TRUE(animRunning && singleStep);
    EXPECT_EQ(animIncrement, 0.3);
    EXPECT_EQ(animPhase, 0.625);
}

}  // namespace
