/*
 * Checks the cylinder generator against a second construction of the same mesh, built here from
 * closed formulas. The comparison tests generate a mesh for one layout, confirm which buffer
 * elements were written, and then match it with ReferenceVertices and ReferenceIndices for the
 * same counts and texturing. Both reference functions rely on one vertex numbering, and several
 * tests compute vertex numbers from it by hand, so a change to the numbering has to reach all of
 * them. Further tests cover the shared rim, the cap texture, counts below one, clamping and the
 * count formulas.
 */
#include "geom/GlGeomCylinder.h"
#include "tests/geom/MeshCheck.h"
#include "tests/geom/ReferenceMath.h"

#include <vector>

namespace {

struct Counts {
    int S, K, R;
};

// The cylinder written out from its definition, vertex by vertex number:
// bottom centre 0, bottom cap R i + r, top centre R S + 1, top cap
// R S + 1 + R i + r, side column c at 2 R S + 2 + (K + 1) c + k.
std::vector<MeshVertex> ReferenceVertices(const Counts& n, bool textured)
{
    const int S = n.S, K = n.K, R = n.R;
    // Texturing adds side column S, which stands where column 0 does but ends the texture at u =
    // 1. For {3, 1, 1} the caps take numbers 0 to 7, and 4 columns of 2 give 16 vertices, against
    // 14 with the 3 plain columns.
    const int columns = textured ? S + 1 : S;
    std::vector<MeshVertex> v(2 * R * S + 2 + (K + 1) * columns);
    v[0] = {{0.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.5f, 0.5f}};
    v[R * S + 1] = {{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.5f, 0.5f}};
    for (int i = 0; i < S; ++i) {
        const float theta = reference::Angle(i, S);
        for (int r = 1; r <= R; ++r) {
            const float f = reference::Ratio(r, R);
            // MatchesVertices compares bits, so the form of these expressions matters. A
            // rearrangement that is equal on paper can round differently or change the sign of a
            // zero, and the comparison would then fail.
            const float x = -f * reference::Sin(theta);
            const float z = -f * reference::Cos(theta);
            v[R * i + r] = {{x, -1.0f, z}, {0.0f, -1.0f, 0.0f},
                            {1.0f - (x + 1.0f) * 0.5f, (1.0f - z) * 0.5f}};
            v[R * S + 1 + R * i + r] = {{x, 1.0f, z}, {0.0f, 1.0f, 0.0f},
                                        {(x + 1.0f) * 0.5f, (1.0f - z) * 0.5f}};
        }
    }
    for (int c = 0; c < columns; ++c) {
        const float theta = reference::Angle(c, S);
        const float x = -reference::Sin(theta);
        const float z = -reference::Cos(theta);
        for (int k = 0; k <= K; ++k) {
            const float q = reference::Ratio(k, K);
            v[2 * R * S + 2 + (K + 1) * c + k] = {
                {x, (q + q) - 1.0f, z}, {x, 0.0f, z}, {reference::Ratio(c, S), q}};
        }
    }
    return v;
}

std::vector<uint32_t> ReferenceIndices(const Counts& c, bool textured)
{
    const int S = c.S, K = c.K, R = c.R;
    const auto B = [R](int i, int r) { return uint32_t(R * i + r); };
    const uint32_t T0 = uint32_t(R * S + 1);
    const auto T = [R, T0](int i, int r) { return T0 + uint32_t(R * i + r); };
    const auto W = [R, S, K](int col, int k) { return uint32_t(2 * R * S + 2 + (K + 1) * col + k); };
    std::vector<uint32_t> out;
    for (int i = 0; i < S; ++i) {
        // The last slice closes the circle: with S = 3, slices 0, 1, 2 get the neighbours 1, 2, 0.
        const int n = (i + 1) % S;
        out.insert(out.end(), {0, B(n, 1), B(i, 1)});
        // The innermost ring is a fan of single triangles around the centre. Each further ring is
        // a quad cut in two, so with R = 1 this loop does not run.
        for (int r = 1; r < R; ++r) {
            out.insert(out.end(), {B(i, r), B(n, r), B(n, r + 1), B(i, r), B(n, r + 1), B(i, r + 1)});
        }
    }
    for (int i = 0; i < S; ++i) {
        const int n = (i + 1) % S;
        // The top cap is the bottom cap with i and n swapped. That reverses the winding, so this
        // cap faces up where the other faces down.
        out.insert(out.end(), {T0, T(i, 1), T(n, 1)});
        for (int r = 1; r < R; ++r) {
            out.insert(out.end(), {T(n, r), T(i, r), T(i, r + 1), T(n, r), T(i, r + 1), T(n, r + 1)});
        }
    }
    for (int i = 0; i < S; ++i) {
        // A textured side does not wrap: its last slice ends at the extra column S. A plain side
        // has no such column and returns to column 0.
        const int n = textured ? i + 1 : (i + 1) % S;
        for (int k = 0; k < K; ++k) {
            out.insert(out.end(), {W(n, k), W(i, k + 1), W(i, k), W(n, k), W(n, k + 1), W(i, k + 1)});
        }
    }
    return out;
}

TEST(CylinderGenerator, SmallestCaseMatchesItsTablesInEveryLayout)
{
    const std::vector<uint32_t> plain = {0, 2, 1, 0, 3, 2, 0, 1, 3,  4, 5, 6, 4, 6, 7, 4, 7, 5,
                                         10, 9, 8, 10, 11, 9, 12, 11, 10, 12, 13, 11, 8, 13, 12, 8, 9, 13};
    std::vector<uint32_t> textured = plain;
    const uint32_t seamTriangles[] = {14, 13, 12, 14, 15, 13};
    // Only the last slice differs between the two tables: its far column moves from vertices 8 and
    // 9 to the seam vertices 14 and 15.
    std::copy(std::begin(seamTriangles), std::end(seamTriangles), textured.end() - 6);

    const GlGeomCylinder cylinder(3, 1, 1);
    for (const VertexLayout& layout : AllLayouts()) {
        SCOPED_TRACE(layout.name);
        const GeneratedMesh mesh(cylinder, layout);
        EXPECT_TRUE(mesh.WroteExactlyItsRanges());
        EXPECT_TRUE(MatchesVertices(mesh, ReferenceVertices({3, 1, 1}, layout.Textured())));
        EXPECT_TRUE(MatchesIndices(mesh, layout.Textured() ? textured : plain));
    }

    const GeneratedMesh mesh(cylinder, AllLayouts()[3]);
    ASSERT_EQ(mesh.VertexCount(), 16);
    // Sine of 60 degrees, rounded. The table is typed in by hand and does not use the reference
    // functions, so it would also expose a mistake made in both them and the generator. The
    // tolerance of 5e-4 covers the rounding.
    const float h = 0.866f;
    const struct {
        Vec3 pos, normal;
    } table[] = {
        {{0, -1, 0}, {0, -1, 0}},      {{0, -1, -1}, {0, -1, 0}},     {{-h, -1, 0.5f}, {0, -1, 0}},
        {{h, -1, 0.5f}, {0, -1, 0}},   {{0, 1, 0}, {0, 1, 0}},        {{0, 1, -1}, {0, 1, 0}},
        {{-h, 1, 0.5f}, {0, 1, 0}},    {{h, 1, 0.5f}, {0, 1, 0}},     {{0, -1, -1}, {0, 0, -1}},
        {{0, 1, -1}, {0, 0, -1}},      {{-h, -1, 0.5f}, {-h, 0, 0.5f}}, {{-h, 1, 0.5f}, {-h, 0, 0.5f}},
        {{h, -1, 0.5f}, {h, 0, 0.5f}}, {{h, 1, 0.5f}, {h, 0, 0.5f}},  {{0, -1, -1}, {0, 0, -1}},
        {{0, 1, -1}, {0, 0, -1}},
    };
    for (int v = 0; v < 16; ++v) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(mesh.At(v).pos[k], table[v].pos[k], 5e-4) << "vertex " << v;
            EXPECT_NEAR(mesh.At(v).normal[k], table[v].normal[k], 5e-4) << "vertex " << v;
        }
    }
}

bool Degenerate(const Counts& c)
{
    return c.S < 3;  // fewer slices are flat
}

TEST(CylinderGenerator, EveryCountAndLayoutGivesAnOutwardMesh)
{
    std::vector<Counts> cases;
    const int small[] = {1, 2, 3, 4, 5, 12};
    for (const int S : small) {
        for (const int K : small) {
            for (const int R : small) {
                cases.push_back({S, K, R});
            }
        }
    }
    // The scene's largest resolution, the 255 limit, and past it.
    const Counts large[] = {{80, 80, 80}, {255, 255, 255}, {255, 1, 1}, {3, 255, 1},
                            {3, 1, 255}, {17, 80, 255}, {300, 2, 3}, {4, 300, 300}};
    // The constructor has to take counts above 255 as given. The reference uses the same unclamped
    // numbers, so a clamped mesh would already fail on its vertex count.
    cases.insert(cases.end(), std::begin(large), std::end(large));

    for (const Counts& c : cases) {
        const GlGeomCylinder cylinder(c.S, c.K, c.R);
        for (const VertexLayout& layout : AllLayouts()) {
            SCOPED_TRACE(testing::Message() << c.S << ", " << c.K << ", " << c.R << ", "
                                            << layout.name);
            const bool textured = layout.Textured();
            const GeneratedMesh mesh(cylinder, layout);
            // The order matters. The later checks look up vertices by index without a bounds test,
            // so the ranges and index values are asserted first, and a failure ends the test
            // there.
            ASSERT_TRUE(mesh.WroteExactlyItsRanges());
            ASSERT_TRUE(MatchesVertices(mesh, ReferenceVertices(c, textured)));
            ASSERT_TRUE(MatchesIndices(mesh, ReferenceIndices(c, textured)));
            ASSERT_TRUE(IndicesInRangeAndAllUsed(mesh));
            // With one slice the faces have no area, and with two the side folds into a flat sheet
            // through the axis. FacesOutward needs a strictly positive product, which neither can
            // give.
            if (!Degenerate(c)) {
                // Not closed, even without a texture seam: the caps and the side have separate rim
                // vertices, so a rim edge has no reverse edge by number.
                ASSERT_TRUE(EdgesConsistent(mesh, false));
                // The cylinder is convex and centred on the origin, so that one inner point serves
                // every face.
                ASSERT_TRUE(FacesOutward(mesh, [](const Vec3&) { return Vec3{0, 0, 0}; }));
                ASSERT_TRUE(UnitNormals(mesh));
            }
        }
    }
}

TEST(CylinderGenerator, RimIsSharedInPositionButNotInNormal)
{
    const Counts c = {7, 3, 4};
    const GlGeomCylinder cylinder(c.S, c.K, c.R);
    for (const VertexLayout& layout : {AllLayouts()[1], AllLayouts()[3]}) {
        SCOPED_TRACE(layout.name);
        const GeneratedMesh mesh(cylinder, layout);
        // First side vertex, here 2 * 4 * 7 + 2 = 58. For slice 1 the pairs compared below are 8
        // with 62 at the bottom and 37 with 65 at the top.
        const int side = 2 * c.R * c.S + 2;
        for (int i = 0; i < c.S; ++i) {
            const MeshVertex bottomRim = mesh.At(c.R * i + c.R);
            const MeshVertex topRim = mesh.At(c.R * c.S + 1 + c.R * i + c.R);
            const MeshVertex sideBottom = mesh.At(side + (c.K + 1) * i);
            const MeshVertex sideTop = mesh.At(side + (c.K + 1) * i + c.K);
            EXPECT_TRUE(SameBits(bottomRim.pos, sideBottom.pos)) << "slice " << i;
            EXPECT_TRUE(SameBits(topRim.pos, sideTop.pos)) << "slice " << i;
            EXPECT_EQ(bottomRim.normal, (Vec3{0, -1, 0}));
            EXPECT_EQ(topRim.normal, (Vec3{0, 1, 0}));
            EXPECT_EQ(sideBottom.normal[1], 0.0f);
        }
        if (layout.Textured()) {
            for (int k = 0; k <= c.K; ++k) {
                const MeshVertex first = mesh.At(side + k);
                // Column S repeats column 0 bit for bit except for u, so no crack can open along
                // the seam.
                const MeshVertex seam = mesh.At(side + (c.K + 1) * c.S + k);
                EXPECT_TRUE(SameBits(seam.pos, first.pos)) << "step " << k;
                EXPECT_TRUE(SameBits(seam.normal, first.normal)) << "step " << k;
                EXPECT_EQ(seam.tex[0], 1.0f);
                EXPECT_TRUE(SameBits(seam.tex[1], first.tex[1]));
            }
        }
    }
}

TEST(CylinderGenerator, BottomCapTextureMirrorsTheTopCap)
{
    // With 4 slices, boundary 1 of the rim lies at x = -1.
    const GlGeomCylinder cylinder(4, 1, 2);
    const GeneratedMesh mesh(cylinder, AllLayouts()[2]);
    // Slice boundary 1, ring 2: vertex 4 on the bottom and 13 on the top. At x = -1 the bottom
    // formula gives u = 1 - 0 = 1 and the top one gives 0.
    const MeshVertex bottom = mesh.At(2 * 1 + 2);
    const MeshVertex top = mesh.At(2 * 4 + 1 + 2 * 1 + 2);
    ASSERT_EQ(bottom.pos[0], -1.0f);
    ASSERT_EQ(top.pos[0], -1.0f);
    EXPECT_EQ(bottom.tex[0], 1.0f);
    EXPECT_EQ(top.tex[0], 0.0f);
    EXPECT_EQ(bottom.tex[1], top.tex[1]);
}

TEST(CylinderGenerator, CountsBelowOneWriteNothing)
{
    for (const Counts& c : {Counts{0, 1, 1}, Counts{3, 0, 1}, Counts{3, 1, 0}, Counts{-1, -1, -1}}) {
        const GlGeomCylinder cylinder(c.S, c.K, c.R);
        for (const VertexLayout& layout : AllLayouts()) {
            // One count below 1 empties the whole mesh, not just the part it controls: with no
            // stacks the caps must be left out too.
            EXPECT_TRUE(GeneratedMesh(cylinder, layout).WroteNothing())
                << c.S << ", " << c.K << ", " << c.R << ", " << layout.name;
        }
    }
}

TEST(CylinderRemesh, ClampsEachCount)
{
    GlGeomCylinder cylinder(3, 1, 1);
    // Slices are held to 3..255, stacks and rings to 1..255, each independently of the others.
    cylinder.Remesh(2, 0, 300);
    EXPECT_EQ(cylinder.sliceCount, 3);
    EXPECT_EQ(cylinder.stackCount, 1);
    EXPECT_EQ(cylinder.ringCount, 255);

    cylinder.Remesh(256, 300, -2);
    EXPECT_EQ(cylinder.sliceCount, 255);
    EXPECT_EQ(cylinder.stackCount, 255);
    EXPECT_EQ(cylinder.ringCount, 1);
}

TEST(CylinderCounts, FollowTheirFormulas)
{
    const struct {
        Counts c;
        // Indices are 6S(2R - 1 + K), and vertices 2RS + 2 plus K + 1 per side column. For {4, 4,
        // 4} that is 24 * 11 = 264 indices, and 34 + 25 = 59 or 34 + 20 = 54 vertices.
        int indices, textured, plain;
    } cases[] = {{{3, 1, 1}, 36, 16, 14},
                 {{4, 4, 4}, 264, 59, 54},
                 {{255, 255, 255}, 1168920, 195588, 195332}};
    for (const auto& e : cases) {
        const GlGeomCylinder cylinder(e.c.S, e.c.K, e.c.R);
        EXPECT_EQ(cylinder.NumIndices(), e.indices);
        EXPECT_EQ(cylinder.NumVerticesTextured(), e.textured);
        EXPECT_EQ(cylinder.NumVerticesPlain(), e.plain);
    }
}

}  // namespace
