/*
 * Sets the shared camera globals, calls RebuildViewMatrix and reads the result back from the
 * global viewMatrix. One test recovers the eye and the target from that matrix by geometry, within
 * 1e-12; the other compares its entries with a product composed by hand. Because the globals
 * outlive a test, the fixture resets them before each one.
 */
#include "scene/Viewer.h"

#include "scene/AppState.h"
#include "scene/ShownView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The eye of a rigid view matrix V = [R t]: -R^T t.
Vector3d Eye(const Matrix4d& v)
{
    const double tx = v.m[12], ty = v.m[13], tz = v.m[14];
    // Each sum dots t with one column of R, which applies the transpose; that is the inverse only
    // while R has no scale.
    return Vector3d{-(v(0, 0) * tx + v(1, 0) * ty + v(2, 0) * tz),
                    -(v(0, 1) * tx + v(1, 1) * ty + v(2, 1) * tz),
                    -(v(0, 2) * tx + v(1, 2) * ty + v(2, 2) * tz)};
}

// Where the target (0, 3.5, 0) lands in eye space.
Vector3d TargetInEyeSpace(const Matrix4d& v)
{
    return Vector3d{v(0, 1) * 3.5 + v.m[12], v(1, 1) * 3.5 + v.m[13], v(2, 1) * 3.5 + v.m[14]};
}

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAppState(); }
};

TEST_F(ViewerTest, EyeOrbitsTheTargetAsTheCameraValuesSay)
{
    const struct {
        double yaw, pitch, offset;
    } cases[] = {
        {0.0, 0.25, 0.0},  // the start: 29 away, raised, on the +z side
        {0.0, 0.25, 4.0},  // nearest: 25
        {0.0, 0.25, -8.0}, // farthest: 37
        {1.2, -0.7, 1.0},
        {-3.1, 1.5207963267948965, -2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.yaw << " " << c.pitch << " " << c.offset);
        cameraYaw = c.yaw;
        cameraPitch = c.pitch;
        cameraDistanceOffset = c.offset;
        RebuildViewMatrix();
        // A positive offset brings the camera nearer: 4 gives 25, -8 gives 37.
        const double d = 29.0 - c.offset;
        const Vector3d eye = Eye(viewMatrix);
        EXPECT_NEAR(eye.x, d * std::cos(c.pitch) * std::sin(c.yaw), 1e-12);
        EXPECT_NEAR(eye.y, 3.5 + d * std::sin(c.pitch), 1e-12);
        EXPECT_NEAR(eye.z, d * std::cos(c.pitch) * std::cos(c.yaw), 1e-12);
        // Looking straight at the target, down -z.
        const Vector3d target = TargetInEyeSpace(viewMatrix);
        EXPECT_NEAR(target.x, 0.0, 1e-12);
        EXPECT_NEAR(target.y, 0.0, 1e-12);
        EXPECT_NEAR(target.z, -d, 1e-12);
    }
}

TEST_F(ViewerTest, ViewMatrixIsComposedInTheStatedOrder)
{
    cameraYaw = 0.4;
    cameraPitch = -0.3;
    cameraDistanceOffset = 2.0;
    RebuildViewMatrix();
    Matrix4d expected;
    // The last call acts first on a point: target to the origin, yaw, pitch, then back by 29 - 2 =
    // 27.
    expected.Translate(0, 0, -27.0).Rotate(-0.3, Vector3d{1, 0, 0}).Rotate(-0.4, Vector3d{0, 1, 0}).Translate(0, -3.5, 0);
    for (int i = 0; i < 16; i++) {
        // Compared without tolerance, so an equal product multiplied in another order may already
        // fail in the last bits.
        EXPECT_EQ(viewMatrix.m[i], expected.m[i]) << "entry " << i;
    }
}

}  // namespace
