/*
 * Checks the arithmetic and storage of Matrix4d and Vector3d against results worked out
 * independently. Sample supplies a fresh operand, NaiveProduct the reference product, and the two
 * Expect helpers compare entry by entry. Matrix operations change their object in place and return
 * it, so calls chain, each one multiplying on the right. Equality is exact where the inputs allow
 * it; a tolerance is used where sines, cosines or divisions round.
 */
#include "core/MathConstants.h"
#include "core/Matrix4d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// An arbitrary non-affine matrix with distinct entries, so that a mixed-up
// index or order shows.
Matrix4d Sample()
{
    Matrix4d a;
    for (int i = 0; i < 16; i++) {
        // Every entry is a multiple of 0.25, such as 0.5 + 5 - 0.75 = 4.75 for i = 4. Doubles hold
        // these and their small products exactly, so the tests can demand equality whatever order
        // the terms are summed in.
        a.m[i] = 0.5 + i * 1.25 - (i % 3) * 0.75;
    }
    return a;
}

// The textbook product, for comparison.
Matrix4d NaiveProduct(const Matrix4d& a, const Matrix4d& b)
{
    Matrix4d p;
    for (int r = 0; r < 4; r++) {
        for (int k = 0; k < 4; k++) {
            p.m[4 * k + r] = a(r, 0) * b(0, k) + a(r, 1) * b(1, k) + a(r, 2) * b(2, k) + a(r, 3) * b(3, k);
        }
    }
    return p;
}

void ExpectEqual(const Matrix4d& a, const Matrix4d& b)
{
    for (int i = 0; i < 16; i++) {
        EXPECT_EQ(a.m[i], b.m[i]) << "entry " << i;
    }
}

void ExpectNear(const Matrix4d& a, const Matrix4d& b, double tol)
{
    for (int i = 0; i < 16; i++) {
        EXPECT_NEAR(a.m[i], b.m[i], tol) << "entry " << i;
    }
}

// Applies m to the point or direction (x, y, z, w).
Vector3d Apply(const Matrix4d& m, double x, double y, double z, double w)
{
    // With w = 1 the last column is added as a translation, with w = 0 it drops out. The fourth
    // row is ignored and nothing is divided by w, so this suits affine matrices only.
    return Vector3d{m(0, 0) * x + m(0, 1) * y + m(0, 2) * z + m(0, 3) * w,
                    m(1, 0) * x + m(1, 1) * y + m(1, 2) * z + m(1, 3) * w,
                    m(2, 0) * x + m(2, 1) * y + m(2, 2) * z + m(2, 3) * w};
}

TEST(Matrix4d, StartsAsIdentityStoredColumnByColumn)
{
    Matrix4d m;
    for (int i = 0; i < 16; i++) {
        EXPECT_EQ(m.m[i], (i == 0 || i == 5 || i == 10 || i == 15) ? 1.0 : 0.0);
    }
    m.m[13] = 7.0;
    EXPECT_EQ(m(1, 3), 7.0);  // row 1, column 3 is position 4*3 + 1
}

TEST(Matrix4d, NeutralOperationsLeaveTheMatrixUnchanged)
{
    const Matrix4d a = Sample();
    Matrix4d m = a;
    // The same m goes through all four calls, so a change made by one also fails the checks after
    // it.
    ExpectEqual(m.Multiply(Matrix4d()), a);
    ExpectEqual(m.Translate(0, 0, 0), a);
    ExpectEqual(m.Scale(1, 1, 1), a);
    ExpectEqual(m.Rotate(0.0, Vector3d{0.3, -2.0, 5.0}), a);
}

TEST(Matrix4d, MultiplyEqualsTheTextbookProductOnTheRight)
{
    Matrix4d b = Sample();
    b.Scale(0.5, -2.0, 3.0).Translate(1.0, 2.0, -1.0);
    Matrix4d m = Sample();
    m.Multiply(b);
    ExpectEqual(m, NaiveProduct(Sample(), b));
}

TEST(Matrix4d, TranslateAndScaleEqualMultiplyingByTheirMatrices)
{
    Matrix4d t;
    t.m[12] = 1.5;
    t.m[13] = -2.0;
    t.m[14] = 0.25;
    Matrix4d viaTranslate = Sample();
    viaTranslate.Translate(1.5, -2.0, 0.25);
    ExpectEqual(viaTranslate, NaiveProduct(Sample(), t));

    Matrix4d s;
    s.m[0] = 2.0;
    s.m[5] = -3.0;
    s.m[10] = 0.5;
    Matrix4d viaScale = Sample();
    viaScale.Scale(2.0, -3.0, 0.5);
    ExpectEqual(viaScale, NaiveProduct(Sample(), s));
}

TEST(Matrix4d, CompositionOrderDecidesWhetherTheTranslationIsScaled)
{
    Matrix4d ts;
    // This is T * S: the scale acts on points first, so the translation column stays 1, 2, 3.
    ts.Translate(1, 2, 3).Scale(2, 2, 2);
    EXPECT_EQ(ts.m[12], 1.0);
    EXPECT_EQ(ts.m[13], 2.0);
    EXPECT_EQ(ts.m[14], 3.0);

    Matrix4d st;
    // This is S * T: the translation is scaled too, giving 2 * 1, 2 * 2 and 2 * 3.
    st.Scale(2, 2, 2).Translate(1, 2, 3);
    EXPECT_EQ(st.m[12], 2.0);
    EXPECT_EQ(st.m[13], 4.0);
    EXPECT_EQ(st.m[14], 6.0);
}

TEST(Matrix4d, RotateAboutZHasTheExpectedEntries)
{
    const double theta = 0.7;
    const double c = std::cos(theta), s = std::sin(theta);
    Matrix4d m;
    m.Rotate(theta, Vector3d{0, 0, 1});
    // Listed column by column: the first four entries are the image of the x axis. The zeros must
    // be practically exact, since EXPECT_DOUBLE_EQ allows only 4 units in the last place.
    const double expected[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, c + (1 - c), 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; i++) {
        EXPECT_DOUBLE_EQ(m.m[i], expected[i]) << "entry " << i;
    }
}

TEST(Matrix4d, RotationIsRightHanded)
{
    struct Case {
        Vector3d axis;
        Vector3d from;
        Vector3d to;
    };
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  // z turns x onto y
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  // x turns y onto z
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  // y turns z onto x
    };
    for (const Case& c : cases) {
        Matrix4d m;
        m.Rotate(kPi / 2, c.axis);
        const Vector3d v = Apply(m, c.from.x, c.from.y, c.from.z, 0);
        // The tolerance is needed because the cosine of the double nearest to pi/2 is about 6e-17,
        // not 0. A sine of the wrong sign would give the negated axis and miss by 2.
        EXPECT_NEAR(v.x, c.to.x, 1e-15);
        EXPECT_NEAR(v.y, c.to.y, 1e-15);
        EXPECT_NEAR(v.z, c.to.z, 1e-15);
    }
}

TEST(Matrix4d, RotateNormalisesItsAxis)
{
    Matrix4d unit = Sample();
    unit.Rotate(1.1, Vector3d{0, 1, 0});
    Matrix4d longAxis = Sample();
    longAxis.Rotate(1.1, Vector3d{0, 2, 0});
    // Exact equality is fair here: the length of (0, 2, 0) is exactly 2, so normalising it gives
    // (0, 1, 0) without rounding.
    ExpectEqual(longAxis, unit);

    // An oblique axis: the result must still be a rotation (orthonormal).
    Matrix4d r;
    r.Rotate(0.9, Vector3d{1, 2, 3});
    Matrix4d rt;
    for (int row = 0; row < 4; row++) {
        for (int col = 0; col < 4; col++) {
            rt.m[4 * col + row] = r(col, row);
        }
    }
    // A rotation times its transpose is the identity. An axis left at length sqrt(14) would break
    // this.
    ExpectNear(NaiveProduct(r, rt), Matrix4d(), 1e-15);
}

TEST(Matrix4d, ToFloatsFillsTheSharedBufferInStorageOrder)
{
    Matrix4d m;
    m.Translate(1, 2, 3);
    float* out = m.ToFloats();
    EXPECT_EQ(out, matrixFloatBuffer);
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    for (int i = 0; i < 16; i++) {
        EXPECT_EQ(matrixFloatBuffer[i], expected[i]) << "entry " << i;
    }

    m.m[0] = 0.1;  // rounds to the nearest float
    // Each call overwrites the one shared buffer, so the floats of an earlier call must be used or
    // copied before the next.
    m.ToFloats();
    EXPECT_EQ(matrixFloatBuffer[0], 0.1f);
}

TEST(Vector3d, CrossAndNormalize)
{
    const Vector3d z = Vector3d::Cross(Vector3d{1, 0, 0}, Vector3d{0, 1, 0});
    EXPECT_EQ(z.x, 0.0);
    EXPECT_EQ(z.y, 0.0);
    EXPECT_EQ(z.z, 1.0);
    // By hand: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3.
    const Vector3d c = Vector3d::Cross(Vector3d{1, 2, 3}, Vector3d{4, 5, 6});
    EXPECT_EQ(c.x, -3.0);
    EXPECT_EQ(c.y, 6.0);
    EXPECT_EQ(c.z, -3.0);

    Vector3d v{3, 0, 4};
    // The length is sqrt(9 + 16) = 5, hence 3/5 and 4/5.
    v.Normalize();
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    EXPECT_EQ(v.y, 0.0);
    EXPECT_DOUBLE_EQ(v.z, 0.8);
}

}  // namespace
