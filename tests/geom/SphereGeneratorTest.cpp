/*
 * Checks a unit sphere's generated vertices and triangle indices against literal tables for the
 * smallest counts and against a plain reference construction for the rest. A test builds a
 * GlGeomSphere from slice and stack counts, generates it in a vertex layout through GeneratedMesh,
 * and compares the result with ReferenceVertices and ReferenceIndices. Those two share one vertex
 * numbering, so a change to the generator's order must be made in both and in the tables. The
 * clamping and count tests use the shape alone, without generating a mesh.
 */
#include "geom/GlGeomSphere.h"
#include "tests/geom/MeshCheck.h"
#include "tests/geom/ReferenceMath.h"

#include <vector>

namespace {

// The sphere written out from its definition: poles 0 and 1, then ring
// vertex (c, j) at 2 + c (K - 1) + (j - 1), one sine and cosine per vertex.
std::vector<MeshVertex> ReferenceVertices(int S, int K, bool textured)
{
    // A textured sphere needs one more column than slices, because its last column stands where
    // column 0 does but has s = 1 instead of 0. With S = 3 and K = 2 that makes 4 + 2 = 6
    // vertices, against 3 + 2 = 5 plain.
    const int columns = textured ? S + 1 : S;
    std::vector<MeshVertex> v((K - 1) * columns + 2);
    v[0] = {{0.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.5f, 0.0f}};
    v[1] = {{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.5f, 1.0f}};
    for (int c = 0; c < columns; ++c) {
        for (int j = 1; j < K; ++j) {
            const float theta = reference::Angle(c, S);
            const float phi = reference::Ratio(j, K) * 3.1415927f;
            // Theta 0 lies on -z and phi rises from the south pole, so stack 1 is the lowest ring.
            // The radius is 1, which lets p serve as both position and normal.
            const Vec3 p = {-reference::Sin(theta) * reference::Sin(phi), -reference::Cos(phi),
                            -reference::Cos(theta) * reference::Sin(phi)};
            v[2 + c * (K - 1) + (j - 1)] = {p, p, {reference::Ratio(c, S), reference::Ratio(j, K)}};
        }
    }
    return v;
}

std::vector<uint32_t> ReferenceIndices(int S, int K, bool textured)
{
    std::vector<uint32_t> out;
    // With one stack there are no rings between the poles: V(i, 1) would be 2, past the two pole
    // vertices that exist.
    if (K < 2) {
        return out;
    }
    const auto V = [K](int c, int j) { return uint32_t(2 + c * (K - 1) + (j - 1)); };
    for (int i = 0; i < S; ++i) {
        // The plain layout wraps the last slice round to column 0, while the textured one goes on
        // to the extra column S. For S = 3, K = 2 the last slice starts 0, 2, 4 plain and 0, 5, 4
        // textured.
        const int n = textured ? i + 1 : (i + 1) % S;
        out.insert(out.end(), {0, V(n, 1), V(i, 1)});
        // The stacks between the two caps give two triangles per slice; with K = 2 the loop does
        // not run and both caps share the single ring.
        for (int m = 1; m <= K - 2; ++m) {
            out.insert(out.end(), {V(i, m), V(n, m), V(n, m + 1), V(i, m), V(n, m + 1), V(i, m + 1)});
        }
        out.insert(out.end(), {V(i, K - 1), V(n, K - 1), 1});
    }
    return out;
}

TEST(SphereGenerator, SmallestCasesMatchTheirTablesInEveryLayout)
{
    const struct {
        int S, K;
        std::vector<uint32_t> plain, textured;
    } cases[] = {
        {3, 2,
         {0, 3, 2, 2, 3, 1, 0, 4, 3, 3, 4, 1, 0, 2, 4, 4, 2, 1},
         {0, 3, 2, 2, 3, 1, 0, 4, 3, 3, 4, 1, 0, 5, 4, 4, 5, 1}},
        {3, 3,
         {0, 4, 2, 2, 4, 5, 2, 5, 3, 3, 5, 1, 0, 6, 4, 4, 6, 7,
          4, 7, 5, 5, 7, 1, 0, 2, 6, 6, 2, 3, 6, 3, 7, 7, 3, 1},
         {0, 4, 2, 2, 4, 5, 2, 5, 3, 3, 5, 1, 0, 6, 4, 4, 6, 7,
          4, 7, 5, 5, 7, 1, 0, 8, 6, 6, 8, 9, 6, 9, 7, 7, 9, 1}},
    };
    for (const auto& c : cases) {
        const GlGeomSphere sphere(c.S, c.K);
        for (const VertexLayout& layout : AllLayouts()) {
            SCOPED_TRACE(testing::Message() << c.S << " x " << c.K << ", " << layout.name);
            const GeneratedMesh mesh(sphere, layout);
            EXPECT_TRUE(mesh.WroteExactlyItsRanges());
            EXPECT_TRUE(MatchesVertices(mesh, ReferenceVertices(c.S, c.K, layout.Textured())));
            EXPECT_TRUE(MatchesIndices(mesh, layout.Textured() ? c.textured : c.plain));
        }
    }
}

TEST(SphereGenerator, SmallestCaseHasTheTabulatedValues)
{
    const GlGeomSphere sphere(3, 2);
    const GeneratedMesh mesh(sphere, AllLayouts()[3]);
    ASSERT_EQ(mesh.VertexCount(), 6);
    const struct {
        Vec3 pos;
        float s, t;
    } table[] = {
        {{0, -1, 0}, 0.5f, 0},          {{0, 1, 0}, 0.5f, 1},           {{0, 0, -1}, 0, 0.5f},
        {{-0.866f, 0, 0.5f}, 0.333f, 0.5f}, {{0.866f, 0, 0.5f}, 0.667f, 0.5f}, {{0, 0, -1}, 1, 0.5f},
    };
    for (int v = 0; v < 6; ++v) {
        const MeshVertex got = mesh.At(v);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(got.pos[k], table[v].pos[k], 5e-4) << "vertex " << v;
            EXPECT_EQ(got.normal[k], got.pos[k]) << "vertex " << v;
        }
        EXPECT_NEAR(got.tex[0], table[v].s, 5e-4) << "vertex " << v;
        EXPECT_NEAR(got.tex[1], table[v].t, 5e-4) << "vertex " << v;
    }
    // -cos of pi/2 rounded to float is not 0 but about 4.4e-8.
    EXPECT_NEAR(mesh.At(2).pos[1], 4.37e-8, 1e-10);
}

TEST(SphereGenerator, EveryCountAndLayoutGivesAClosedOutwardMesh)
{
    for (const auto& [S, K] : CountPairs()) {
        const GlGeomSphere sphere(S, K);
        for (const VertexLayout& layout : AllLayouts()) {
            SCOPED_TRACE(testing::Message() << S << " x " << K << ", " << layout.name);
            const bool textured = layout.Textured();
            const GeneratedMesh mesh(sphere, layout);
            ASSERT_TRUE(mesh.WroteExactlyItsRanges());
            ASSERT_TRUE(MatchesVertices(mesh, ReferenceVertices(S, K, textured)));
            ASSERT_TRUE(MatchesIndices(mesh, ReferenceIndices(S, K, textured)));
            // A single stack draws nothing, so its two poles stay unused and the check is waived.
            ASSERT_TRUE(IndicesInRangeAndAllUsed(mesh) || K == 1);
            if (S >= 3 && K >= 2) {  // fewer slices are flat
                // The textured layouts store the seam twice, so edges there coincide in space but
                // not by index, and such a mesh is not closed in terms of its indices.
                ASSERT_TRUE(EdgesConsistent(mesh, !textured));
                ASSERT_TRUE(FacesOutward(mesh, [](const Vec3&) { return Vec3{0, 0, 0}; }));
                ASSERT_TRUE(UnitNormals(mesh));
            }
        }
    }
}

TEST(SphereGenerator, SeamCopiesColumnZeroAndPolesSitOnTheAxis)
{
    for (const int S : {3, 7, 80, 255}) {
        for (const int K : {2, 5, 255}) {
            SCOPED_TRACE(testing::Message() << S << " x " << K);
            const GlGeomSphere sphere(S, K);
            const GeneratedMesh mesh(sphere, AllLayouts()[3]);
            for (int j = 1; j < K; ++j) {
                const MeshVertex first = mesh.At(2 + (j - 1));
                // Column S must repeat column 0 exactly, or a crack could show at the seam. Taking
                // the sine afresh at 6.2831855f would give about 1.7e-7 in size instead of 0.
                const MeshVertex seam = mesh.At(2 + S * (K - 1) + (j - 1));
                ASSERT_TRUE(SameBits(seam.pos, first.pos)) << "stack " << j;
                ASSERT_TRUE(SameBits(seam.normal, first.normal)) << "stack " << j;
                ASSERT_EQ(seam.tex[0], 1.0f);
                ASSERT_EQ(first.tex[0], 0.0f);
                ASSERT_TRUE(SameBits(seam.tex[1], first.tex[1]));
            }
            EXPECT_TRUE(SameBits(mesh.At(0).pos, Vec3{0, -1, 0}));
            EXPECT_TRUE(SameBits(mesh.At(1).pos, Vec3{0, 1, 0}));
            EXPECT_EQ(mesh.At(0).tex, (std::array<float, 2>{0.5f, 0}));
            EXPECT_EQ(mesh.At(1).tex, (std::array<float, 2>{0.5f, 1}));
        }
    }
}

TEST(SphereGenerator, CountsBelowOneWriteNothing)
{
    // The constructor does not raise counts to 3 as Remesh does, so generation itself has to cope
    // with zero and negative ones.
    for (const auto& counts : {std::array<int, 2>{0, 5}, {5, 0}, {-3, -3}}) {
        const GlGeomSphere sphere(counts[0], counts[1]);
        for (const VertexLayout& layout : AllLayouts()) {
            EXPECT_TRUE(GeneratedMesh(sphere, layout).WroteNothing())
                << counts[0] << " x " << counts[1] << ", " << layout.name;
        }
    }
}

TEST(SphereRemesh, ClampsBothCounts)
{
    GlGeomSphere sphere(6, 6);
    // Both counts are held to 3..255 independently: the first two calls take them past opposite
    // ends, and the last shows that values in range are kept.
    sphere.Remesh(2, 300);
    EXPECT_EQ(sphere.sliceCount, 3);
    EXPECT_EQ(sphere.stackCount, 255);
    sphere.Remesh(256, -4);
    EXPECT_EQ(sphere.sliceCount, 255);
    EXPECT_EQ(sphere.stackCount, 3);
    sphere.Remesh(4, 80);
    EXPECT_EQ(sphere.sliceCount, 4);
    EXPECT_EQ(sphere.stackCount, 80);
}

TEST(SphereCounts, FollowTheirFormulas)
{
    // Indices are 6 S (K - 1); vertices are (K - 1)(S + 1) + 2 textured and (K - 1) S + 2 plain.
    // For 6 x 6 that is 180, 37 and 32. With K = 1 just the poles remain.
    const struct {
        int S, K, indices, textured, plain;
    } cases[] = {{3, 3, 36, 10, 8}, {4, 4, 72, 17, 14}, {6, 6, 180, 37, 32},
                 {255, 255, 388620, 65026, 64772}, {3, 1, 0, 2, 2}};
    for (const auto& c : cases) {
        const GlGeomSphere sphere(c.S, c.K);
        EXPECT_EQ(sphere.NumIndices(), c.indices) << c.S << " x " << c.K;
        EXPECT_EQ(sphere.NumVerticesTextured(), c.textured) << c.S << " x " << c.K;
        EXPECT_EQ(sphere.NumVerticesPlain(), c.plain) << c.S << " x " << c.K;
    }
}

}  // namespace
