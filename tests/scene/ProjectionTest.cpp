#include "scene/Projection.h"

#include "scene/AppState.h"
#include "scene/ShownView.h"
#include "scene/Viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(FrustumProjection, KeepsTheEightBySixBoxWholeAtAnyAspect)
{
    const struct {
        int width, height;
        double halfWidth, halfHeight;
    } cases[] = {
        {800, 600, 8, 6},          {1600, 600, 16, 6},       {1920, 1080, 32.0 / 3.0, 6},
        {800, 1200, 8, 12},        {0, 0, 8, 8},             {0, 600, 8, 4800},
        {600, 0, 3600, 6},         {1, 1, 8, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const Matrix4d p = FrustumProjection(c.width, c.height);
        // The framing is the box's alone: these stay exactly as they were
        // when the box's distance, 20, was also the near plane.
        EXPECT_EQ(p(0, 0), 20.0 / c.halfWidth);
        EXPECT_EQ(p(1, 1), 20.0 / c.halfHeight);
        EXPECT_DOUBLE_EQ(p(2, 2), -62.0 / 30.0);
        EXPECT_DOUBLE_EQ(p(2, 3), -1472.0 / 30.0);
        EXPECT_EQ(p(3, 2), -1.0);
        // Everything else is zero, m(3,3) included.
        for (int i = 0; i < 16; i++) {
            if (i != 0 && i != 5 && i != 10 && i != 11 && i != 14) {
                EXPECT_EQ(p.m[i], 0.0) << "entry " << i;
            }
        }
    }
}

TEST(FrustumProjection, ExactValuesAtTheStartSize)
{
    const Matrix4d p = FrustumProjection(800, 600);
    EXPECT_EQ(p(0, 0), 2.5);
    EXPECT_EQ(p(1, 1), 20.0 / 6.0);
    // The near and far planes map to -1 and +1 in normalised depth.
    const auto ndcDepth = [&](double z) { return (p(2, 2) * z + p(2, 3)) / (p(3, 2) * z); };
    EXPECT_NEAR(ndcDepth(-16.0), -1.0, 1e-12);
    EXPECT_NEAR(ndcDepth(-46.0), 1.0, 1e-12);
}

// The floor's corners are the points of the scene farthest from the point the
// viewer looks at. Wherever the viewer stands, each corner must lie between
// the near and the far plane, with room left for the normal lines.
TEST(FrustumProjection, TheFloorsCornersStayInDepthAtEveryViewerExtreme)
{
    ResetAppState();
    const double pitches[] = {-kMaxPitch, -0.46, 0.0, 0.25, 0.46, kMaxPitch};  // 0.46: a corner straight ahead
    const double yaws[] = {-2.356, -0.785, 0.0, 0.785, 2.356};
    const double corners[][2] = {{-5, -5}, {-5, 5}, {5, -5}, {5, 5}};
    const Matrix4d projection = FrustumProjection(800, 600);
    double nearest = 1e9, farthest = 0.0;
    for (double offset : {kMinDistanceOffset, kMaxDistanceOffset}) {
        for (double pitch : pitches) {
            for (double yaw : yaws) {
                cameraDistanceOffset = offset;
                cameraPitch = pitch;
                cameraYaw = yaw;
                RebuildViewMatrix();
                Matrix4d clip = projection;
                clip.Multiply(viewMatrix);
                for (const auto& corner : corners) {
                    const double x = corner[0], z = corner[1];
                    const double depth = -(viewMatrix(2, 0) * x + viewMatrix(2, 2) * z + viewMatrix(2, 3));
                    const double clipZ = clip(2, 0) * x + clip(2, 2) * z + clip(2, 3);
                    const double clipW = clip(3, 0) * x + clip(3, 2) * z + clip(3, 3);
                    EXPECT_LT(std::abs(clipZ), clipW) << "offset " << offset << " pitch " << pitch << " yaw " << yaw
                                                      << " corner " << x << ", " << z;
                    nearest = std::min(nearest, depth);
                    farthest = std::max(farthest, depth);
                }
            }
        }
    }
    // The sweep did reach the extremes: 25 - 7.89 and 37 + 7.89.
    EXPECT_NEAR(nearest, 17.11, 0.02);
    EXPECT_NEAR(farthest, 44.89, 0.02);
    // Half a unit nearer and farther still in view, for the normal lines.
    const auto ndcDepth = [&](double d) { return (projection(2, 3) - projection(2, 2) * d) / d; };
    EXPECT_GT(ndcDepth(nearest - 0.5), -1.0);
    EXPECT_LT(ndcDepth(farthest + 0.5), 1.0);
}

}  // namespace
