/*
 * Changes labState, the shape shown and each shape's counts, and returns the follow-ups the change
 * calls for. Cycling ends in SetLabShape and both whole-shape count changes in SetLabCount, so the
 * range checks and clamping stand in one place.
 */
#include "control/ShapeLabControls.h"

#include "control/Controls.h"

#include <algorithm>
#include <cmath>

unsigned SetLabShape(LabShape shape)
{
    const int k = static_cast<int>(shape);
    if (k < 0 || k >= kLabShapeCount) {
        return kNoFollowUp;
    }
    // Taken before the shape changes, to be compared with LabShown() after it.
    const bool wasShown = LabShown();
    labState.shape = shape;
    // Between the scene and the lab the viewer and the depth range change.
    return wasShown == LabShown() ? kNoFollowUp : kViewChanged | kProjectionChanged;
}

unsigned CycleLabShape(int steps)
{
    const int k = static_cast<int>(labState.shape);
    // Adding the count and taking the remainder again makes a negative remainder positive: with 8
    // shapes, -1 from 0 gives -1, then 7.
    const int next = ((k + steps) % kLabShapeCount + kLabShapeCount) % kLabShapeCount;
    return SetLabShape(static_cast<LabShape>(next));
}

unsigned SetLabCount(LabShape shape, int index, int value)
{
    const LabShapeParameters& parameters = ParametersOf(shape);
    if (index < 0 || index >= parameters.countCount) {
        return kNoFollowUp;
    }
    const LabCount& count = parameters.counts[index];
    labState.counts[static_cast<int>(shape)][index] = std::clamp(value, count.min, count.max);
    return kNoFollowUp;
}

unsigned SetLabCounts(int n)
{
    for (int i = 0; i < ParametersOf(labState.shape).countCount; ++i) {
        SetLabCount(labState.shape, i, n);
    }
    return kNoFollowUp;
}

unsigned StepLabCounts(int steps)
{
    const int* counts = labState.counts[static_cast<int>(labState.shape)];
    for (int i = 0; i < ParametersOf(labState.shape).countCount; ++i) {
        // Added in 64 bits: a huge step runs the count to its bound.
        const long long moved = static_cast<long long>(counts[i]) + steps;
        // Narrowed to a range that int holds before the cast; SetLabCount then applies the count's
        // own bounds.
        SetLabCount(labState.shape, i, static_cast<int>(std::clamp<long long>(moved, -1, 1 << 20)));
    }
    return kNoFollowUp;
}

unsigned SetLabMinorRadius(float radius)
{
    if (std::isfinite(radius) && radius > kLabMinorRadiusLow && radius < kLabMinorRadiusHigh) {
        labState.minorRadius = radius;
    }
    return kNoFollowUp;
}

unsigned SetLabSmoothNormals(bool smooth)
{
    labState.smoothNormals = smooth;
    return kNoFollowUp;
}

unsigned StepResolution(int steps)
{
    // Only the scene's branch can ask for a follow-up; StepLabCounts returns none.
    return LabShown() ? StepLabCounts(steps) : StepMeshResolution(steps);
}
