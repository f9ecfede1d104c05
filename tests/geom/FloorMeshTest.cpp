/*
 * Tests a flat floor grid of n by n cells that spans -5 to 5 in x and z at y = 0 and is indexed as
 * n separate triangle strips. Constructing a Floor runs GenerateFloor and checks the guard
 * elements around both arrays; the tests then read the stored vertices and indices back.
 * Coordinates are compared exactly, so the generator's rounding is part of what is tested.
 */
#include "geom/FloorMesh.h"
#include "tests/geom/GuardedMesh.h"

#include <gtest/gtest.h>


namespace {

struct Floor : GuardedMesh<3> {
    explicit Floor(int n) : GuardedMesh(n, FloorVertexCount(n), FloorIndexCount(n), GenerateFloor) {}
    const float* V(int v) const { return At(static_cast<uint32_t>(v)); }
};

TEST(FloorMesh, CountsAndBufferSizes)
{
    EXPECT_EQ(FloorVertexCount(3), 16);
    EXPECT_EQ(FloorIndexCount(3), 24);
    // Sizes in bytes, with three 4-byte floats per vertex and 4-byte indices. For n = 4 there are
    // 5 * 5 = 25 vertices and 4 * 10 = 40 indices.
    EXPECT_EQ(12 * FloorVertexCount(4), 300);
    EXPECT_EQ(4 * FloorIndexCount(4), 160);
    EXPECT_EQ(12 * FloorVertexCount(80), 78732);
    EXPECT_EQ(4 * FloorIndexCount(80), 51840);
}

TEST(FloorMesh, SmallestGridHasThreeStripsOfEightIndices)
{
    const Floor floor(3);
    // Each strip alternates between a row and the next one, whose numbers are n + 1 = 4 higher.
    const uint32_t expected[24] = {0, 4, 1, 5, 2, 6, 3, 7,  4, 8,  5,  9,  6,  10, 7,  11,
                                   8, 12, 9, 13, 10, 14, 11, 15};
    for (int k = 0; k < 24; k++) {
        EXPECT_EQ(floor.I(k), expected[k]) << "index " << k;
    }
}

TEST(FloorMesh, VerticesOfTheStartResolution)
{
    const Floor floor(4);
    const float z[5] = {-5.0f, -2.5f, 0.0f, 2.5f, 5.0f};
    for (int i = 0; i <= 4; i++) {
        const float* v = floor.V(5 * i);
        EXPECT_EQ(v[0], -5.0f);
        EXPECT_EQ(v[1], 0.0f);
        EXPECT_EQ(v[2], z[i]);
    }
    EXPECT_EQ(floor.V(24)[0], 5.0f);
    EXPECT_EQ(floor.V(24)[2], 5.0f);
    EXPECT_EQ(floor.V(1)[0], -2.5f);  // columns run along x
}

// Resolutions past the scene's bound: the grid lines beyond those computed
// once for all rows are the same formula.
TEST(FloorMesh, LinesPastTheTabulatedOnesFollowTheFormula)
{
    const int n = 300;
    const Floor floor(n);
    // At k = 0 and k = n this reduces to -5n / n and 5n / n, so the borders come out exact. For n
    // = 4, k = 1 it gives (5 - 15) / 4 = -2.5.
    const auto line = [&](int k) { return (5.0f * float(k) - 5.0f * float(n - k)) / float(n); };
    for (int i : {0, 255, 256, 300}) {
        for (int j = 0; j <= n; j++) {
            const float* v = floor.V(i * (n + 1) + j);
            ASSERT_EQ(v[0], line(j)) << i << ", " << j;
            ASSERT_EQ(v[1], 0.0f);
            ASSERT_EQ(v[2], line(i)) << i << ", " << j;
        }
    }
}

TEST(FloorMesh, InvariantsOverEveryResolution)
{
    for (int n = 3; n <= 80; n++) {
        SCOPED_TRACE(n);
        const Floor floor(n);
        const int last = FloorVertexCount(n) - 1;
        // Corners exactly +-5.
        EXPECT_EQ(floor.V(0)[0], -5.0f);
        EXPECT_EQ(floor.V(0)[2], -5.0f);
        EXPECT_EQ(floor.V(n)[0], 5.0f);
        // First vertex of the last row: for n = 3, 15 - 3 = 12.
        EXPECT_EQ(floor.V(last - n)[2], 5.0f);
        EXPECT_EQ(floor.V(last)[0], 5.0f);
        EXPECT_EQ(floor.V(last)[2], 5.0f);
        for (int k = 0; k < FloorIndexCount(n); k++) {
            ASSERT_LE(floor.I(k), static_cast<uint32_t>(last));
        }
        // Each strip's first triangle faces up (+y).
        const int stripLength = 2 * n + 2;
        for (int i = 0; i < n; i++) {
            const float* a = floor.At(floor.I(i * stripLength));
            const float* b = floor.At(floor.I(i * stripLength + 1));
            const float* c = floor.At(floor.I(i * stripLength + 2));
            // The y component of (b - a) x (c - a). For n = 4, b lies 2.5 further along z and c
            // 2.5 further along x, giving 6.25. The rest of the strip follows from its first
            // triangle, since strips alternate their winding by rule.
            const float ny = (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]);
            EXPECT_GT(ny, 0.0f) << "strip " << i;
        }
        // The triangle count shown for the floor: every strip triangle has
        // three distinct corners.
        int triangles = 0;
        for (int i = 0; i < n; i++) {
            // The window stops at the end of its strip, because three indices taken across two
            // strips are not a triangle. A strip of 2n + 2 indices yields 2n triangles.
            for (int k = i * stripLength; k + 2 < (i + 1) * stripLength; k++) {
                const uint32_t a = floor.I(k), b = floor.I(k + 1), c = floor.I(k + 2);
                triangles += (a != b && b != c && a != c) ? 1 : 0;
            }
        }
        EXPECT_EQ(triangles, FloorTriangleCount(n));
    }
}

}  // namespace
