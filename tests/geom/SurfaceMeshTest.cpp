/*
 * Checks the mesh of a surface of revolution, y = r sin(r) / (r + 1), built from one pole and n
 * slices of n rings and drawn as one triangle strip per slice. The Surface helper runs
 * GenerateSurface into a GuardedMesh, and the tests read vertices and indices back through it.
 * Chosen vertices are compared exactly, while a sweep over n from 3 to 80 checks index range, rim,
 * normals, winding and triangle count.
 */
#include "geom/SurfaceMesh.h"
#include "tests/geom/GuardedMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Surface : GuardedMesh<6> {
    explicit Surface(int n) : GuardedMesh(n, SurfaceVertexCount(n), SurfaceIndexCount(n), GenerateSurface) {}
    // Vertex of slice i, ring j (1..n); At(0) is the pole.
    const float* V(int i, int j) const { return At(static_cast<uint32_t>(1 + i * n + (j - 1))); }
};

// Vertex (slice i, ring j) of s equals its values evaluated here step by step.
void ExpectVertexOf(const Surface& s, int i, int j)
{
    // The comparison below is exact, so the order of operations and the points of rounding matter:
    // angle and radius are float, while sine and cosine are taken in double and rounded back. For
    // n = 4, i = 1, j = 2, theta is about 1.5708 and r about 4.5553, which gives y of about -0.81.
    const float nf = static_cast<float>(s.n);
    const float theta = static_cast<float>(i) * 6.2831855f / nf;
    const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
    const float sn = static_cast<float>(std::sin(static_cast<double>(theta)));
    const float r = static_cast<float>(j) * 9.11062f / nf;
    const float sinR = static_cast<float>(std::sin(static_cast<double>(r)));
    const float cosR = static_cast<float>(std::cos(static_cast<double>(r)));
    const float y = (sinR * r) / (r + 1.0f);
    // The derivative of y by r, from the quotient rule. The normal before scaling is (-c slope, 1,
    // -sn slope), with the 1 left as c c + sn sn to keep its rounding.
    const float slope = (cosR * r + sinR) / (r + 1.0f) - (sinR * r) / ((r + 1.0f) * (r + 1.0f));
    const double nx = -static_cast<double>(c) * slope, ny = double(c) * c + double(sn) * sn,
                 nz = -static_cast<double>(sn) * slope;
    const double inv = 1.0 / std::sqrt(nx * nx + ny * ny + nz * nz);
    const float expected[6] = {r * c, y, r * sn, float(nx * inv), float(ny * inv), float(nz * inv)};
    const float* v = s.V(i, j);
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(v[k], expected[k]) << "component " << k;
    }
}

TEST(SurfaceMesh, CountsAndBufferSizes)
{
    EXPECT_EQ(SurfaceVertexCount(3), 10);
    EXPECT_EQ(SurfaceIndexCount(3), 21);
    EXPECT_EQ(24 * SurfaceVertexCount(4), 408);
    EXPECT_EQ(4 * SurfaceIndexCount(4), 144);
    EXPECT_EQ(24 * SurfaceVertexCount(80), 153624);
    EXPECT_EQ(4 * SurfaceIndexCount(80), 51520);
}

TEST(SurfaceMesh, SmallestSurfaceIndicesCloseOnSliceZero)
{
    const Surface s(3);
    // A strip starts at the pole, then takes the next slice's vertex before its own at each ring.
    // The last strip pairs slice 0 (1 to 3) with slice 2 (7 to 9).
    const uint32_t expected[21] = {0, 4, 1, 5, 2, 6, 3,  0, 7, 4, 8, 5, 9, 6,  0, 1, 7, 2, 8, 3, 9};
    for (int k = 0; k < 21; k++) {
        EXPECT_EQ(s.I(k), expected[k]) << "index " << k;
    }
}

TEST(SurfaceMesh, VertexValuesFollowTheProfileInSinglePrecision)
{
    const Surface s(4);
    const float* pole = s.At(0);
    const float expectedPole[6] = {0, 0, 0, 0, 1, 0};
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(pole[k], expectedPole[k]);
    }

    // Slice 1 (a quarter turn), ring 2.
    ExpectVertexOf(s, 1, 2);
}

// Resolutions past the scene's bound: the rings beyond those computed once
// for all slices are the same formula.
TEST(SurfaceMesh, RingsPastTheTabulatedOnesFollowTheProfile)
{
    const Surface s(300);
    for (int j : {1, 255, 256, 257, 299, 300}) {
        for (int i : {0, 1, 299}) {
            SCOPED_TRACE(testing::Message() << "slice " << i << ", ring " << j);
            ExpectVertexOf(s, i, j);
        }
    }
}

TEST(SurfaceMesh, InvariantsOverEveryResolution)
{
    for (int n = 3; n <= 80; n++) {
        SCOPED_TRACE(n);
        const Surface s(n);
        for (int k = 0; k < SurfaceIndexCount(n); k++) {
            // The last vertex is the rim of slice n - 1, at 1 + (n - 1) n + (n - 1) = n n.
            ASSERT_LE(s.I(k), static_cast<uint32_t>(n * n));
        }
        for (int i = 0; i < n; i++) {
            // The outermost ring lies at r = 9.11062, where f is about 0.278.
            const float* rim = s.V(i, n);
            EXPECT_NEAR(std::hypot(rim[0], rim[2]), 9.11062, 1e-5);
            EXPECT_NEAR(rim[1], 0.278, 5e-4);
            for (int j = 1; j <= n; j++) {
                const float* v = s.V(i, j);
                EXPECT_NEAR(std::sqrt(v[3] * v[3] + v[4] * v[4] + v[5] * v[5]), 1.0, 1e-6);
                EXPECT_GT(v[4], 0.0f);
            }
            // Each strip's first triangle turns counter-clockwise from above.
            const int start = i * (2 * n + 1);
            const float* a = s.At(s.I(start));
            const float* b = s.At(s.I(start + 1));
            const float* c = s.At(s.I(start + 2));
            // The y component of (b - a) x (c - a), positive when the front face looks up.
            const float upward = (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]);
            EXPECT_GT(upward, 0.0f) << "strip " << i;
        }
        // The triangle count shown for the surface: every strip triangle has
        // three distinct corners.
        int triangles = 0;
        const int stripLength = 2 * n + 1;
        for (int i = 0; i < n; i++) {
            // The window of three must not run into the next strip, so 2n + 1 indices give 2n - 1
            // triangles: 5 per strip and 15 in all for n = 3.
            for (int k = i * stripLength; k + 2 < (i + 1) * stripLength; k++) {
                const uint32_t a = s.I(k), b = s.I(k + 1), c = s.I(k + 2);
                triangles += (a != b && b != c && a != c) ? 1 : 0;
            }
        }
        EXPECT_EQ(triangles, SurfaceTriangleCount(n));
    }
}

}  // namespace
