/*
 * Checks that ApplyMeshResolution carries the global meshResolution into the slice, stack, ring
 * and side counts of the shared sphere, cylinder and torus.
 */
#include "scene/SceneObjects.h"

#include "scene/AppState.h"

#include <gtest/gtest.h>

namespace {

class SceneObjectsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAppState(); }
};

TEST_F(SceneObjectsTest, MeshResolutionReachesEveryShape)
{
    meshResolution = 3;
    ApplyMeshResolution();
    EXPECT_EQ(sphereShape.sliceCount, 3);
    EXPECT_EQ(sphereShape.stackCount, 3);
    EXPECT_EQ(cylinderShape.sliceCount, 3);
    EXPECT_EQ(cylinderShape.stackCount, 3);
    EXPECT_EQ(cylinderShape.ringCount, 3);
    EXPECT_EQ(torusShape.sideCount, 3);
    EXPECT_EQ(torusShape.ringCount, 3);
    // The tube radius is no count, so changing the resolution has to leave it at 0.05.
    EXPECT_EQ(torusShape.minorRadius, 0.05f);

    meshResolution = 80;
    ApplyMeshResolution();
    EXPECT_EQ(sphereShape.sliceCount, 80);
    EXPECT_EQ(cylinderShape.ringCount, 80);
    EXPECT_EQ(torusShape.ringCount, 80);
}

}  // namespace
