/*
 * Checks the cone generator against a second construction of the same mesh, then against geometric
 * properties that need no reference. ReferenceVertices and ReferenceIndices build the expected
 * arrays for given counts, in the plain or the textured numbering, while GeneratedMesh runs the
 * generator into plain arrays for the helpers to compare. Stored floats are compared bit for bit,
 * so the order of operations in the reference formulas matters as much as their values. The
 * smallest cases take their indices from literal tables instead.
 */
#include "geom/GlGeomCone.h"
#include "tests/geom/MeshCheck.h"
#include "tests/geom/ReferenceMath.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

// The side runs from radius 1 at y = -1 to radius 0 at y = 1, a slant of (-1, 2) in (radius, y).
// The normal square to it is (2, 1), divided by its length sqrt 5.
constexpr float kRadial = 0.89442719f;  // 2 / sqrt 5
constexpr float kUp = 0.44721360f;      // 1 / sqrt 5

// The cone written out from its definition: base centre 0, rim 1 + i, apex
// copies 1 + S + i, side (c, k) at 1 + 2S + K c + k.
std::vector<MeshVertex> ReferenceVertices(int S, int K, bool textured)
{
    // The textured numbering adds column S, so that the seam has Ratio(S, S) as well as column 0's
    // Ratio(0, S).
    const int columns = textured ? S + 1 : S;
    std::vector<MeshVertex> v(1 + 2 * S + K * columns);
    v[0] = {{0, -1, 0}, {0, -1, 0}, {0.5f, 0.5f}};
    for (int c = 0; c < columns; ++c) {
        const float theta = reference::Angle(c, S);
        const float x = -reference::Sin(theta), z = -reference::Cos(theta);
        // Rim and apex have S vertices in both numberings. For the extra column c = S, these
        // writes would land on the first apex copy, 1 + S, and the first side vertex, 1 + 2S.
        if (c < S) {
            v[1 + c] = {{x, -1, z}, {0, -1, 0}, {1.0f - (x + 1.0f) * 0.5f, (1.0f - z) * 0.5f}};
            const float mid = (float(2 * c + 1) * 3.1415927f) / float(S);
            v[1 + S + c] = {{0, 1, 0},
                            {-reference::Sin(mid) * kRadial, kUp, -reference::Cos(mid) * kRadial},
                            {reference::Ratio(2 * c + 1, 2 * S), 1.0f}};
        }
        for (int k = 0; k < K; ++k) {
            // t stops short of 1, because the apex has its own copies: K = 2 gives rows at y = -1
            // and 0 only.
            const float t = reference::Ratio(k, K);
            v[1 + 2 * S + K * c + k] = {{x * (1.0f - t), (t + t) - 1.0f, z * (1.0f - t)},
                                        {x * kRadial, kUp, z * kRadial},
                                        {reference::Ratio(c, S), t}};
        }
    }
    return v;
}

std::vector<uint32_t> ReferenceIndices(int S, int K, bool textured)
{
    const auto W = [S, K](int c, int k) { return uint32_t(1 + 2 * S + K * c + k); };
    std::vector<uint32_t> out;
    for (int i = 0; i < S; ++i) {
        out.insert(out.end(), {0, uint32_t(1 + (i + 1) % S), uint32_t(1 + i)});
    }
    for (int i = 0; i < S; ++i) {
        // The last slice ends at column S when textured, and wraps to column 0 when plain. For 3 x
        // 1 and i = 2, W(n, 0) is 10 or 7.
        const int n = textured ? i + 1 : (i + 1) % S;
        for (int k = 0; k + 1 < K; ++k) {
            out.insert(out.end(), {W(n, k), W(i, k + 1), W(i, k), W(n, k), W(n, k + 1), W(i, k + 1)});
        }
        // The top stack is one triangle per slice, not two, so the total is 3S + S(6(K - 1) + 3) =
        // 6SK indices.
        out.insert(out.end(), {W(n, K - 1), uint32_t(1 + S + i), W(i, K - 1)});
    }
    return out;
}

TEST(ConeGenerator, SmallestCasesMatchTheirTablesInEveryLayout)
{
    const struct {
        int S, K;
        std::vector<uint32_t> plain, textured;
    } cases[] = {
        {3, 1,
         {0, 2, 1, 0, 3, 2, 0, 1, 3, 8, 4, 7, 9, 5, 8, 7, 6, 9},
         {0, 2, 1, 0, 3, 2, 0, 1, 3, 8, 4, 7, 9, 5, 8, 10, 6, 9}},
        {3, 2,
         {0, 2, 1, 0, 3, 2, 0, 1, 3,
          9, 8, 7, 9, 10, 8, 10, 4, 8,
          11, 10, 9, 11, 12, 10, 12, 5, 10,
          7, 12, 11, 7, 8, 12, 8, 6, 12},
         {0, 2, 1, 0, 3, 2, 0, 1, 3,
          9, 8, 7, 9, 10, 8, 10, 4, 8,
          11, 10, 9, 11, 12, 10, 12, 5, 10,
          13, 12, 11, 13, 14, 12, 14, 6, 12}},
    };
    for (const auto& c : cases) {
        const GlGeomCone cone(c.S, c.K);
        for (const VertexLayout& layout : AllLayouts()) {
            SCOPED_TRACE(testing::Message() << c.S << " x " << c.K << ", " << layout.name);
            const GeneratedMesh mesh(cone, layout);
            EXPECT_TRUE(mesh.WroteExactlyItsRanges());
            EXPECT_TRUE(MatchesVertices(mesh, ReferenceVertices(c.S, c.K, layout.Textured())));
            EXPECT_TRUE(MatchesIndices(mesh, layout.Textured() ? c.textured : c.plain));
        }
    }

    // The apex copies of 4 slices lean out towards their slices' middles.
    const GeneratedMesh mesh(GlGeomCone(4, 1), AllLayouts()[1]);
    // Slice 0 of 4 has its middle at 45 degrees, where sine and cosine are both 0.7071, hence (-a,
    // kUp, -a). The copies start at vertex 1 + S = 5.
    const float a = kRadial * 0.70710678f;
    const Vec3 apexNormals[4] = {{-a, kUp, -a}, {-a, kUp, a}, {a, kUp, a}, {a, kUp, -a}};
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(mesh.At(5 + i).normal[k], apexNormals[i][k], 1e-6) << "apex " << i;
        }
        EXPECT_TRUE(SameBits(mesh.At(5 + i).pos, Vec3{0, 1, 0}));
    }
}

TEST(ConeGenerator, EveryCountAndLayoutGivesAnOutwardMeshWithSlantNormals)
{
    for (const auto& [S, K] : CountPairs()) {
        const GlGeomCone cone(S, K);
        for (const VertexLayout& layout : AllLayouts()) {
            SCOPED_TRACE(testing::Message() << S << " x " << K << ", " << layout.name);
            const bool textured = layout.Textured();
            const GeneratedMesh mesh(cone, layout);
            ASSERT_TRUE(mesh.WroteExactlyItsRanges());
            ASSERT_TRUE(MatchesVertices(mesh, ReferenceVertices(S, K, textured)));
            ASSERT_TRUE(MatchesIndices(mesh, ReferenceIndices(S, K, textured)));
            ASSERT_TRUE(IndicesInRangeAndAllUsed(mesh));
            if (S < 3) {
                continue;  // fewer slices are flat
            }
            // Not closed by index: the rim of the base and the foot of the side are separate
            // vertices at the same positions, so their edges have no reverse.
            ASSERT_TRUE(EdgesConsistent(mesh, false));
            ASSERT_TRUE(FacesOutward(mesh, [](const Vec3&) { return Vec3{0, -0.5f, 0}; }));
            ASSERT_TRUE(UnitNormals(mesh));
            // Normals not stored read as 0, and the dot product below would then pass without
            // testing anything.
            if (layout.normal < 0) {
                continue;
            }
            // Each side normal is square to the slant line through its vertex.
            for (int v = 1 + 2 * S; v < mesh.VertexCount(); ++v) {
                const MeshVertex m = mesh.At(v);
                const double slant[3] = {-m.pos[0], 1.0 - m.pos[1], -m.pos[2]};
                // Never 0, since the loop starts after the apex copies and side vertices stay
                // below the apex.
                const double length = std::sqrt(slant[0] * slant[0] + slant[1] * slant[1] + slant[2] * slant[2]);
                const double dot = (slant[0] * m.normal[0] + slant[1] * m.normal[1] + slant[2] * m.normal[2]) / length;
                ASSERT_NEAR(dot, 0.0, 1e-6) << "vertex " << v;
            }
        }
    }
}

TEST(ConeGenerator, CountsFollowTheirFormulasAndRemeshClamps)
{
    // Plain vertices are 1 + 2S + KS, and textured ones K more: 4 x 2 gives 1 + 8 + 8 = 17 and 19.
    const struct {
        int S, K, indices, textured, plain;
    } cases[] = {{3, 1, 18, 11, 10}, {4, 2, 48, 19, 17}, {255, 255, 390150, 65791, 65536}};
    for (const auto& c : cases) {
        const GlGeomCone cone(c.S, c.K);
        EXPECT_EQ(cone.NumIndices(), c.indices) << c.S << " x " << c.K;
        EXPECT_EQ(cone.NumVerticesTextured(), c.textured) << c.S << " x " << c.K;
        EXPECT_EQ(cone.NumVerticesPlain(), c.plain) << c.S << " x " << c.K;
        EXPECT_EQ(GeneratedMesh(cone, AllLayouts()[0]).IndexCount(), c.indices);
    }
    GlGeomCone cone(6, 6);
    cone.Remesh(2, 0);
    EXPECT_EQ(cone.sliceCount, 3);
    EXPECT_EQ(cone.stackCount, 1);
    cone.Remesh(256, 300);
    EXPECT_EQ(cone.sliceCount, 255);
    EXPECT_EQ(cone.stackCount, 255);
    // Unlike Remesh, the constructor does not raise such counts to the minimum, so FillBuffers
    // itself has to write nothing for them.
    for (const auto& counts : {std::array<int, 2>{0, 5}, {5, 0}, {-3, -3}}) {
        EXPECT_TRUE(GeneratedMesh(GlGeomCone(counts[0], counts[1]), AllLayouts()[3]).WroteNothing())
            << counts[0] << " x " << counts[1];
    }
}

}  // namespace
