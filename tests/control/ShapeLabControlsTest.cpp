/*
 * Checks the controls that choose a lab shape and set its counts, minor radius and normals,
 * reading the results from the global labState. The shown shape decides where a resolution step
 * goes: to the one mesh resolution in the scene, or to that shape's own counts in the lab. Counts
 * are clamped to bounds that differ by shape, whereas an invalid shape, count index or radius is
 * refused. The last test covers the follow-up flags, which are returned only on crossing between
 * scene and lab.
 */
#include "control/ShapeLabControls.h"

#include "control/Controls.h"
#include "scene/AppState.h"

#include "support/FreshStateTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

using ShapeLabControlsTest = FreshStateTest;

// Reads a stored count directly; the index is not checked, so it has to lie within the shape's
// row.
int Count(LabShape shape, int index)
{
    return labState.counts[static_cast<int>(shape)][index];
}

TEST_F(ShapeLabControlsTest, CyclingVisitsEveryShapeInOrderBothWays)
{
    const LabShape order[] = {LabShape::Sphere, LabShape::Cylinder, LabShape::Torus, LabShape::Cone,
                              LabShape::Box,    LabShape::Plane,    LabShape::Icosphere, LabShape::Scene};
    for (const LabShape expected : order) {
        CycleLabShape(1);
        EXPECT_EQ(labState.shape, expected);
    }
    // Icosphere comes just before Scene in the cycle, and seven more steps back pass the other
    // shapes to reach Scene again, so steps larger than one are covered too.
    CycleLabShape(-1);
    EXPECT_EQ(labState.shape, LabShape::Icosphere);
    CycleLabShape(-7);
    EXPECT_EQ(labState.shape, LabShape::Scene);
    SetLabShape(static_cast<LabShape>(kLabShapeCount));  // no shape: nothing
    EXPECT_EQ(labState.shape, LabShape::Scene);
}

TEST_F(ShapeLabControlsTest, CountsStayInTheirGeneratorsBounds)
{
    // Each row gives the value asked for and the value stored. The box, for example, allows 1 to
    // 64, so 65 becomes 64 and 0 becomes 1.
    const struct {
        LabShape shape;
        int index, value, stored;
    } cases[] = {
        {LabShape::Sphere, 0, 2, 3},        {LabShape::Sphere, 1, 256, 255}, {LabShape::Cylinder, 1, 0, 1},
        {LabShape::Torus, 1, INT_MIN, 3},   {LabShape::Box, 0, 65, 64},      {LabShape::Box, 0, 0, 1},
        {LabShape::Plane, 0, 1, 1},         {LabShape::Icosphere, 0, 7, 6}, {LabShape::Icosphere, 0, -1, 0},
        {LabShape::Cone, 1, INT_MAX, 255},
    };
    for (const auto& c : cases) {
        SetLabCount(c.shape, c.index, c.value);
        EXPECT_EQ(Count(c.shape, c.index), c.stored) << LabShapeName(c.shape) << " " << c.value;
    }
    // This is 1, left by the loop's last box case.
    const int before = Count(LabShape::Box, 0);
    SetLabCount(LabShape::Box, 1, 5);  // the box has one count
    EXPECT_EQ(Count(LabShape::Box, 0), before);
    EXPECT_EQ(Count(LabShape::Box, 1), 0);
}

TEST_F(ShapeLabControlsTest, MAndResolutionMoveEveryCountOfTheShownShapeOnly)
{
    // In the scene, M is the one mesh resolution.
    StepResolution(1);
    EXPECT_EQ(meshResolution, 5);
    EXPECT_EQ(Count(LabShape::Cylinder, 0), 8);

    SetLabShape(LabShape::Cylinder);
    StepResolution(1);
    EXPECT_EQ(meshResolution, 5);
    EXPECT_EQ(Count(LabShape::Cylinder, 0), 9);
    EXPECT_EQ(Count(LabShape::Cylinder, 1), 2);
    EXPECT_EQ(Count(LabShape::Cylinder, 2), 2);
    // The counts are clamped one by one: 9 - 5 gives 4, while 2 - 5 would be -3 and stops at 1.
    StepResolution(-5);
    EXPECT_EQ(Count(LabShape::Cylinder, 0), 4);
    EXPECT_EQ(Count(LabShape::Cylinder, 1), 1);  // held at its bound
    // Added to 4 in plain int this would overflow; the count has to end at its upper bound.
    StepResolution(INT_MAX);
    EXPECT_EQ(Count(LabShape::Cylinder, 0), 255);
    EXPECT_EQ(Count(LabShape::Sphere, 0), 8) << "another shape's counts moved";

    SetLabShape(LabShape::Icosphere);
    SetLabCounts(80);
    EXPECT_EQ(Count(LabShape::Icosphere, 0), 6);
    SetLabCounts(3);
    EXPECT_EQ(Count(LabShape::Icosphere, 0), 3);
    EXPECT_EQ(meshResolution, 5);
}

TEST_F(ShapeLabControlsTest, MinorRadiusOnlyStrictlyBetweenZeroAndOne)
{
    // Bad radii are refused and not clamped, so the starting value stays throughout. NaN compares
    // false with everything, so a test for "too small or too large" alone would let it in.
    for (const float refused : {0.0f, 1.0f, -0.5f, 2.0f, NAN, INFINITY}) {
        SetLabMinorRadius(refused);
        EXPECT_EQ(labState.minorRadius, kLabMinorRadiusStart) << refused;
    }
    SetLabMinorRadius(0.99f);
    EXPECT_EQ(labState.minorRadius, 0.99f);
    SetLabSmoothNormals(true);
    EXPECT_TRUE(labState.smoothNormals);
}

}  // namespace

namespace {

// Between the scene and the lab the viewer and the depth range change, so
// CarryOut rebuilds the view and the projection; between two shapes nothing
// follows.
TEST_F(ShapeLabControlsTest, OnlyCrossingBetweenSceneAndLabAsksForViewAndProjection)
{
    // The scene is already shown, so choosing it again crosses nothing.
    EXPECT_EQ(SetLabShape(LabShape::Scene), kNoFollowUp);
    EXPECT_EQ(SetLabShape(LabShape::Sphere), kViewChanged | kProjectionChanged);
    EXPECT_EQ(SetLabShape(LabShape::Box), kNoFollowUp);
    EXPECT_EQ(CycleLabShape(2), kNoFollowUp);  // box -> plane -> icosphere
    // Icosphere is the last shape, so this step wraps round to the scene and counts as a crossing,
    // just as choosing it directly would.
    EXPECT_EQ(CycleLabShape(1), kViewChanged | kProjectionChanged);
    EXPECT_EQ(labState.shape, LabShape::Scene);
}

}  // namespace
