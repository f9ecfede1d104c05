/*
 * Checks what a single key press does to the viewer's global state, by calling ApplyKey directly
 * with no window open. ApplyKey takes a key code and modifier bits, changes the camera, mesh and
 * animation globals, and returns a KeyEffect whose flags and request say what the caller still has
 * to do; the table test looks at both halves. The globals outlive a test, so ResetAppState has to
 * run before a check that counts on start values. Two further tests cover runs of speed keys and
 * the transitions of the run and step keys.
 */
#include "app/KeyControls.h"

#include "control/Controls.h"
#include "core/MathConstants.h"
#include "scene/AppState.h"
#include "scene/Viewer.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

class KeyControlsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAppState(); }
};

// Each case: set up state, press one key, check the state and the follow-ups.
struct KeyCase {
    // Names the row in a failure message through SCOPED_TRACE, since the rows share the checks in
    // the loop.
    const char* what;
    // Runs after the reset, so it sets only the globals in which the case departs from the start
    // values.
    std::function<void()> before;
    int key;
    int mods;
    std::function<void()> check;
    // Compared as a whole, not bit by bit, so a follow-up too many fails the case just as one too
    // few does.
    unsigned followUp;
    // The default lets a row leave this out and still check that no request comes back.
    ProgramRequest request = ProgramRequest::kNone;
};

TEST_F(KeyControlsTest, EachKeyChangesItsStateWithinItsRange)
{
    // The limit rows start less than one step from the edge, so that a single press crosses it:
    // yaw 3.14 goes to 3.15, past pi, and comes round to 3.15 - 2 pi, about -3.133; offset 3.9
    // would reach 4.1 and is held at 4.0. Wrapped yaws get a tolerance for rounding, while clamped
    // values must equal the limit exactly.
    const KeyCase cases[] = {
        {"right wraps past pi", [] { cameraYaw = 3.14; }, GLFW_KEY_RIGHT, 0,
         [] { EXPECT_NEAR(cameraYaw, 3.15 - 2 * kPi, 1e-15); }, kViewChanged},
        {"left wraps past -pi", [] { cameraYaw = -3.14; }, GLFW_KEY_LEFT, 0,
         [] { EXPECT_NEAR(cameraYaw, -3.15 + 2 * kPi, 1e-15); }, kViewChanged},
        {"right without wrap", [] {}, GLFW_KEY_RIGHT, 0, [] { EXPECT_EQ(cameraYaw, 0.01); }, kViewChanged},
        {"up stops at the pitch bound", [] { cameraPitch = 1.515; }, GLFW_KEY_UP, 0,
         [] { EXPECT_EQ(cameraPitch, kMaxPitch); }, kViewChanged},
        {"up stays at the bound", [] { cameraPitch = kMaxPitch; }, GLFW_KEY_UP, 0,
         [] { EXPECT_EQ(cameraPitch, kMaxPitch); }, kViewChanged},
        {"down stops at the lower bound", [] { cameraPitch = -1.515; }, GLFW_KEY_DOWN, 0,
         [] { EXPECT_EQ(cameraPitch, -kMaxPitch); }, kViewChanged},
        {"home stops at 4", [] { cameraDistanceOffset = 3.9; }, GLFW_KEY_HOME, 0,
         [] { EXPECT_EQ(cameraDistanceOffset, 4.0); }, kViewChanged},
        {"end stops at -8", [] { cameraDistanceOffset = -7.9; }, GLFW_KEY_END, 0,
         [] { EXPECT_EQ(cameraDistanceOffset, -8.0); }, kViewChanged},
        {"M raises", [] {}, GLFW_KEY_M, GLFW_MOD_SHIFT, [] { EXPECT_EQ(meshResolution, 5); }, kMeshResolution},
        {"M at 80 keeps 80 but still rebuilds", [] { meshResolution = 80; }, GLFW_KEY_M, GLFW_MOD_SHIFT,
         [] { EXPECT_EQ(meshResolution, 80); }, kMeshResolution},
        {"m lowers", [] {}, GLFW_KEY_M, 0, [] { EXPECT_EQ(meshResolution, 3); }, kMeshResolution},
        {"m at 3 keeps 3", [] { meshResolution = 3; }, GLFW_KEY_M, GLFW_MOD_CONTROL,
         [] { EXPECT_EQ(meshResolution, 3); }, kMeshResolution},
        {"F speeds up", [] {}, GLFW_KEY_F, GLFW_MOD_SHIFT,
         [] { EXPECT_EQ(animIncrement, 0.01 * 1.4142135623730951); }, kNoFollowUp},
        {"f with Ctrl slows down", [] {}, GLFW_KEY_F, GLFW_MOD_CONTROL,
         [] { EXPECT_EQ(animIncrement, 0.01 * 0.7071067811865476); }, kNoFollowUp},
        {"N from 2 gives 0", [] { normalsMode = 2; }, GLFW_KEY_N, 0, [] { EXPECT_EQ(normalsMode, 0); }, kNoFollowUp},
        {"N from 0 gives 1", [] {}, GLFW_KEY_N, GLFW_MOD_SHIFT, [] { EXPECT_EQ(normalsMode, 1); }, kNoFollowUp},
        {"c toggles culling off", [] {}, GLFW_KEY_C, 0, [] { EXPECT_FALSE(cullEnabled); }, kCullChanged},
        {"C toggles it on again", [] { cullEnabled = false; }, GLFW_KEY_C, GLFW_MOD_SHIFT,
         [] { EXPECT_TRUE(cullEnabled); }, kCullChanged},
        {"W fills", [] {}, GLFW_KEY_W, 0, [] { EXPECT_TRUE(fillMode); }, kFillChanged},
        {"W back to wireframe", [] { fillMode = true; }, GLFW_KEY_W, 0, [] { EXPECT_FALSE(fillMode); }, kFillChanged},
        {"l turns lighting on", [] {}, GLFW_KEY_L, 0, [] { EXPECT_TRUE(litShading); }, kLightingChanged},
        {"L turns it off again", [] { litShading = true; }, GLFW_KEY_L, GLFW_MOD_SHIFT,
         [] { EXPECT_FALSE(litShading); }, kLightingChanged},
        {"Backspace puts the viewer back at its start only",
         [] { cameraYaw = -1.0; cameraPitch = 1.2; cameraDistanceOffset = 3.0; meshResolution = 9; },
         GLFW_KEY_BACKSPACE, 0,
         [] {
             EXPECT_EQ(cameraYaw, 0.0);
             EXPECT_EQ(cameraPitch, 0.25);
             EXPECT_EQ(cameraDistanceOffset, 0.0);
             // 9 differs from the start value 4, so a Backspace that reset the mesh as well would
             // show here.
             EXPECT_EQ(meshResolution, 9);
         },
         kViewChanged},
        {"t turns the checker on", [] {}, GLFW_KEY_T, 0, [] { EXPECT_TRUE(uvChecker); }, kUvCheckerChanged},
        {"T turns it off", [] { uvChecker = true; }, GLFW_KEY_T, GLFW_MOD_SHIFT, [] { EXPECT_FALSE(uvChecker); },
         kUvCheckerChanged},
        {"v shows the vertex numbers", [] {}, GLFW_KEY_V, 0, [] { EXPECT_TRUE(vertexNumbers); }, kNoFollowUp},
        {"V hides them", [] { vertexNumbers = true; }, GLFW_KEY_V, GLFW_MOD_SHIFT,
         [] { EXPECT_FALSE(vertexNumbers); }, kNoFollowUp},
        {"d shades flat", [] {}, GLFW_KEY_D, 0, [] { EXPECT_TRUE(flatShading); }, kFlatChanged},
        {"D smooth again", [] { flatShading = true; }, GLFW_KEY_D, GLFW_MOD_SHIFT, [] { EXPECT_FALSE(flatShading); },
         kFlatChanged},
        {"Escape closes", [] {}, GLFW_KEY_ESCAPE, 0, [] {}, kNoFollowUp, ProgramRequest::kCloseWindow},
        {"P asks for a screenshot", [] {}, GLFW_KEY_P, 0, [] { EXPECT_EQ(meshResolution, 4); }, kNoFollowUp,
         ProgramRequest::kSaveScreenshot},
        {"unbound key", [] {}, GLFW_KEY_Q, 0, [] { EXPECT_EQ(meshResolution, 4); }, kNoFollowUp},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp ran once for the whole table, so each row needs its own reset, or the state one
        // row leaves would leak into the next.
        ResetAppState();
        c.before();
        const KeyEffect effect = ApplyKey(c.key, c.mods);
        EXPECT_EQ(effect.followUps, c.followUp);
        EXPECT_EQ(effect.request, c.request);
        c.check();
    }
}

TEST_F(KeyControlsTest, SpeedKeysStopAtTheRangeAndComeBackFromIt)
{
    ApplyKey(GLFW_KEY_F, GLFW_MOD_SHIFT);
    ApplyKey(GLFW_KEY_F, GLFW_MOD_SHIFT);
    // Two presses multiply 0.01 by the square root of 2 twice, which gives 0.02 but for rounding;
    // the tolerance is under three units in the last place.
    EXPECT_NEAR(animIncrement, 0.02, 1e-17);
    // Far more presses than reach either end: the step stops there, and one
    // press the other way leaves it at once.
    for (int i = 0; i < 3000; i++) {
        ApplyKey(GLFW_KEY_F, GLFW_MOD_SHIFT);
    }
    EXPECT_EQ(animIncrement, kMaxSpeed);
    ApplyKey(GLFW_KEY_F, 0);
    EXPECT_LT(animIncrement, kMaxSpeed);
    for (int i = 0; i < 3000; i++) {
        ApplyKey(GLFW_KEY_F, 0);
    }
    EXPECT_EQ(animIncrement, kMinSpeed);
    ApplyKey(GLFW_KEY_F, GLFW_MOD_SHIFT);
    EXPECT_GT(animIncrement, kMinSpeed);
}

// Two booleans hold four states: animRunning alone is Running, both together are StepPending,
// singleStep alone is StepTaken and neither is Paused. The table tries both keys from each state.
// R pauses only from Running and otherwise sets the animation running; S leads to StepPending from
// wherever it is pressed.
TEST_F(KeyControlsTest, RunAndStepKeysFollowTheAnimationStateMachine)
{
    enum State { Running, Paused, StepPending, StepTaken };
    const auto set = [](State s) {
        animRunning = (s == Running || s == StepPending);
        singleStep = (s == StepPending || s == StepTaken);
    };
    const auto get = [] {
        return singleStep ? (animRunning ? StepPending : StepTaken) : (animRunning ? Running : Paused);
    };
    const struct {
        State from;
        int key;
        State to;
    } table[] = {
        {Running, GLFW_KEY_R, Paused},        {Running, GLFW_KEY_S, StepPending},
        {Paused, GLFW_KEY_R, Running},        {Paused, GLFW_KEY_S, StepPending},
        {StepPending, GLFW_KEY_R, Running},   {StepPending, GLFW_KEY_S, StepPending},
        {StepTaken, GLFW_KEY_R, Running},     {StepTaken, GLFW_KEY_S, StepPending},
    };
    for (const auto& row : table) {
        set(row.from);
        ApplyKey(row.key, 0);
        // State is an unscoped enum and prints as its number, so "from 2" in a failure means
        // StepPending.
        EXPECT_EQ(get(), row.to) << "from " << row.from << " key " << row.key;
    }
}

}  // namespace
