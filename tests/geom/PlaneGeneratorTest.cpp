/*
 * Compares the plane's generated vertices and indices with expected meshes, once per layout from
 * AllLayouts. A 4 x 3 grid is checked against a table written out in the test; the other count
 * pairs are checked against meshes that ReferenceVertices and ReferenceIndices compute with the
 * shared rounding rules. Both references number vertices row by row, so they have to be changed
 * together. The last test covers the counts themselves, including how Remesh and the constructor
 * differ on counts below 1.
 */
#include "geom/GlGeomPlane.h"
#include "tests/geom/MeshCheck.h"
#include "tests/geom/ReferenceMath.h"

#include <array>
#include <vector>

namespace {

// Both loops include their end, giving (S + 1) * (K + 1) vertices with i running fastest. S and K
// must be at least 1, since Ratio divides by them.
std::vector<MeshVertex> ReferenceVertices(int S, int K)
{
    std::vector<MeshVertex> v;
    for (int k = 0; k <= K; ++k) {
        for (int i = 0; i <= S; ++i) {
            const float s = reference::Ratio(i, S), t = reference::Ratio(k, K);
            // Doubling a float is exact, so rounding comes from the ratio and the subtraction
            // alone. Ratios 0 and 1 therefore land on -1 and 1 without error.
            v.push_back({{(s + s) - 1.0f, 0, 1.0f - (t + t)}, {0, 1, 0}, {s, t}});
        }
    }
    return v;
}

std::vector<uint32_t> ReferenceIndices(int S, int K)
{
    std::vector<uint32_t> out;
    const auto V = [S](int i, int k) { return uint32_t(k * (S + 1) + i); };
    for (int k = 0; k < K; ++k) {
        for (int i = 0; i < S; ++i) {
            // The cell's two triangles share the diagonal from V(i, k) to V(i + 1, k + 1). With S
            // = 4 the first cell gives 0, 1, 6 and 0, 6, 5, which run counterclockwise seen from
            // above, so the faces point to +y.
            out.insert(out.end(), {V(i, k), V(i + 1, k), V(i + 1, k + 1), V(i, k), V(i + 1, k + 1), V(i, k + 1)});
        }
    }
    return out;
}

TEST(PlaneGenerator, FourByThreeMatchesItsTableInEveryLayout)
{
    const float third = 1.0f / 3.0f;
    const float x[5] = {-1, -0.5f, 0, 0.5f, 1};
    // 1 - 2/3 and 1 - 4/3 as the float steps give them.
    const float z[4] = {1, 1.0f - (2 * third), 1.0f - (2.0f / 3.0f + 2.0f / 3.0f), -1};
    const float t[4] = {0, third, 2.0f / 3.0f, 1};
    std::vector<MeshVertex> expected;
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i < 5; ++i) {
            expected.push_back({{x[i], 0, z[k]}, {0, 1, 0}, {i / 4.0f, t[k]}});
        }
    }
    const std::vector<uint32_t> indices = {
        0, 1, 6, 0, 6, 5,      1, 2, 7, 1, 7, 6,      2, 3, 8, 2, 8, 7,      3, 4, 9, 3, 9, 8,
        5, 6, 11, 5, 11, 10,   6, 7, 12, 6, 12, 11,   7, 8, 13, 7, 13, 12,   8, 9, 14, 8, 14, 13,
        10, 11, 16, 10, 16, 15, 11, 12, 17, 11, 17, 16, 12, 13, 18, 12, 18, 17, 13, 14, 19, 13, 19, 18};
    const GlGeomPlane plane(4, 3);
    for (const VertexLayout& layout : AllLayouts()) {
        SCOPED_TRACE(layout.name);
        const GeneratedMesh mesh(plane, layout);
        ASSERT_EQ(mesh.VertexCount(), 20);
        // 4 x 3 cells of two triangles make 24 triangles, or 72 indices, over 5 x 4 vertices.
        ASSERT_EQ(mesh.IndexCount(), 3 * 24);
        EXPECT_TRUE(mesh.WroteExactlyItsRanges());
        EXPECT_TRUE(MatchesVertices(mesh, expected));
        EXPECT_TRUE(MatchesIndices(mesh, indices));
    }
}

TEST(PlaneGenerator, EveryCountAndLayoutGivesAnUpwardGridWithoutSeams)
{
    for (const auto& [S, K] : CountPairs()) {
        const GlGeomPlane plane(S, K);
        ASSERT_EQ(plane.NumVerticesTextured(), plane.NumVerticesPlain());
        for (const VertexLayout& layout : AllLayouts()) {
            SCOPED_TRACE(testing::Message() << S << " x " << K << ", " << layout.name);
            const GeneratedMesh mesh(plane, layout);
            ASSERT_TRUE(mesh.WroteExactlyItsRanges());
            ASSERT_TRUE(MatchesVertices(mesh, ReferenceVertices(S, K)));
            ASSERT_TRUE(MatchesIndices(mesh, ReferenceIndices(S, K)));
            ASSERT_TRUE(IndicesInRangeAndAllUsed(mesh));
            ASSERT_TRUE(EdgesConsistent(mesh, false));
            // For a point (x, 0, z) of the plane the lambda gives (x, -1, z), straight below it,
            // so facing away from there means facing up.
            ASSERT_TRUE(FacesOutward(mesh, [](const Vec3& c) { return Vec3{c[0], c[1] - 1, c[2]}; }));
            // The corners reach the square's corners exactly.
            ASSERT_TRUE(SameBits(mesh.At(0).pos, Vec3{-1, 0, 1}));
            ASSERT_TRUE(SameBits(mesh.At(mesh.VertexCount() - 1).pos, Vec3{1, 0, -1}));
        }
    }
}

TEST(PlaneGenerator, CountsRemeshAndCountsBelowOne)
{
    GlGeomPlane plane(255, 255);
    // 256 * 256 vertices, and 255 * 255 cells with 6 indices each.
    EXPECT_EQ(plane.NumVerticesPlain(), 65536);
    EXPECT_EQ(plane.NumIndices(), 390150);
    plane.Remesh(0, 300);
    // Remesh raises 0 to 1 and lowers 300 to 255.
    EXPECT_EQ(plane.sliceCount, 1);
    EXPECT_EQ(plane.stackCount, 255);
    // The constructor does not raise counts the way Remesh does: with a count below 1 the
    // generator has no cells and must leave the buffers untouched.
    for (const auto& counts : {std::array<int, 2>{0, 5}, {5, 0}, {-3, -3}}) {
        EXPECT_TRUE(GeneratedMesh(GlGeomPlane(counts[0], counts[1]), AllLayouts()[3]).WroteNothing())
            << counts[0] << " x " << counts[1];
    }
}

}  // namespace
