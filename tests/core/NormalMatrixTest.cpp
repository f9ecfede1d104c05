#include "core/NormalMatrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const Vector3d xAxis{1.0, 0.0, 0.0};
const Vector3d yAxis{0.0, 1.0, 0.0};
const Vector3d diagonal{1.0, 2.0, -0.5};

// N is the inverse transpose of the modelview's 3x3 A exactly when
// N^T A = I: then (N n) . (A t) = n . t for all n and t, so a normal stays
// perpendicular to every transformed tangent.
TEST(NormalMatrix, IsTheInverseTransposeOfTheModelviewsLinearPart)
{
    const struct {
        const char* what;
        Matrix4d modelview;
    } cases[] = {
        {"identity", Matrix4d()},
        {"the ellipsoid's scale", Matrix4d().Scale(0.5, 0.2, 1.0)},
        {"translated, which normals ignore", Matrix4d().Translate(3, -4, 5).Scale(2, 1, 1)},
        {"rotated then scaled unevenly", Matrix4d().Rotate(0.7, diagonal).Translate(1, 2, 3).Scale(0.4, 2.0, 0.2)},
        {"scaled unevenly then rotated (a shear)", Matrix4d().Scale(3, 1, 0.5).Rotate(0.9, diagonal)},
        {"mirrored", Matrix4d().Rotate(-1.2, xAxis).Scale(-1, 2, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const NormalMatrix n(c.modelview);
        for (int r = 0; r < 3; r++) {
            for (int k = 0; k < 3; k++) {
                double sum = 0.0;
                for (int i = 0; i < 3; i++) {
                    sum += n(i, r) * c.modelview(i, k);
                }
                EXPECT_NEAR(sum, r == k ? 1.0 : 0.0, 1e-14) << "entry " << r << ", " << k;
            }
        }
    }
}

// A scale of 0 in y squashes a mesh into a horizontal plane: there is no
// inverse, and every normal that survives points along y.
TEST(NormalMatrix, AFlattenedMeshGetsThePlanesNormal)
{
    const NormalMatrix n(Matrix4d().Rotate(0.3, yAxis).Scale(2, 0, 3));
    for (const Vector3d& v : {Vector3d{0, 1, 0}, Vector3d{0.6, 0.8, 0}, Vector3d{-1, 0.5, 2}}) {
        const double x = n(0, 0) * v.x + n(0, 1) * v.y + n(0, 2) * v.z;
        const double y = n(1, 0) * v.x + n(1, 1) * v.y + n(1, 2) * v.z;
        const double z = n(2, 0) * v.x + n(2, 1) * v.y + n(2, 2) * v.z;
        EXPECT_EQ(x, 0.0);
        EXPECT_GT(y, 0.0);
        EXPECT_EQ(z, 0.0);
    }
}

TEST(NormalMatrix, ToFloatsFillsNineEntriesColumnByColumn)
{
    const NormalMatrix n(Matrix4d().Scale(0.5, 0.2, 1.0).Rotate(0.4, diagonal));
    for (float& f : matrixFloatBuffer) {
        f = -7.0f;
    }
    const float* floats = n.ToFloats();
    EXPECT_EQ(floats, matrixFloatBuffer);
    for (int k = 0; k < 3; k++) {
        for (int r = 0; r < 3; r++) {
            EXPECT_EQ(floats[3 * k + r], static_cast<float>(n(r, k)));
        }
    }
    EXPECT_EQ(matrixFloatBuffer[9], -7.0f);  // the rest is left alone
}

}  // namespace
