/*
 * Checks the generated mesh of a torus whose centre line is the unit circle in the xz plane and
 * whose tube radius is rho. Expected arrays come from literal tables for 3 x 3 and from
 * ReferenceVertices and ReferenceIndices for the swept counts; both number vertices ring by ring,
 * so they have to change together. Facing and normals are judged separately, by the direction from
 * the tube's centre, which NearestOnCentrePolygon finds for the faceted mesh and
 * NearestOnCentreLine for the ideal circle. The remaining tests cover counts below one, clamping
 * in Remesh and the count formulas.
 */
#include "geom/GlGeomTorus.h"

#include "core/MathConstants.h"
#include "tests/geom/MeshCheck.h"
#include "tests/geom/ReferenceMath.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// The torus written out from its definition: vertex (i, j) at i W + j.
std::vector<MeshVertex> ReferenceVertices(int A, int B, float rho, bool textured)
{
    // Textured layouts store one extra side and one extra ring, which repeat side 0 and ring 0 in
    // space but carry a texture coordinate of 1. For 3 x 3 that is 4 x 4 = 16 vertices instead of
    // 9.
    const int width = textured ? A + 1 : A;
    const int rings = textured ? B + 1 : B;
    std::vector<MeshVertex> v(width * rings);
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < width; ++j) {
            const float theta = reference::Angle(i, B);
            const float phi = reference::Angle(j, A);
            // Distance from the y axis. Side 0 lies on the inside of the tube, so with rho = 0.05
            // it is 0.95 there, and the normal of that side points towards the axis.
            const float u = -reference::Cos(phi) * rho + 1.0f;
            v[i * width + j] = {
                {-u * reference::Sin(theta), -rho * reference::Sin(phi), -u * reference::Cos(theta)},
                {-reference::Cos(phi) * -reference::Sin(theta), -reference::Sin(phi),
                 -reference::Cos(phi) * -reference::Cos(theta)},
                {reference::Ratio(i, B), reference::Ratio(j, A)}};
        }
    }
    return v;
}

std::vector<uint32_t> ReferenceIndices(int A, int B, bool textured)
{
    const int width = textured ? A + 1 : A;
    const auto V = [width](int i, int j) { return uint32_t(i * width + j); };
    std::vector<uint32_t> out;
    for (int i = 0; i < B; ++i) {
        // Plain layouts wrap the last ring and side back to 0; textured ones step on to the
        // repeated copies. At i = 2, j = 0 of a 3 x 3 torus the first triangle is 0, 7, 6 plain
        // and 12, 9, 8 textured.
        const int n = textured ? i + 1 : (i + 1) % B;
        for (int j = 0; j < A; ++j) {
            const int m = textured ? j + 1 : (j + 1) % A;
            out.insert(out.end(), {V(n, j), V(i, m), V(i, j), V(n, j), V(n, m), V(i, m)});
        }
    }
    return out;
}

Vec3 NearestOnCentreLine(const Vec3& p)
{
    // d must not be 0, so p may not lie on the y axis. The radii used with this function, 0.05 and
    // 0.5, keep d at about 0.5 or more.
    const double d = std::hypot(double(p[0]), double(p[2]));
    return {float(p[0] / d), 0.0f, float(p[2] / d)};
}

// With B rings the mesh's tube follows the polygon through the B ring
// centres, not the circle: the nearest point on the segment whose rings
// enclose p.
std::function<Vec3(const Vec3&)> NearestOnCentrePolygon(int B)
{
    return [B](const Vec3& p) {
        const double twoPi = 2 * kPi;
        // Undoes the placing of the rings: x is -u sin(theta) and z is -u cos(theta), so negating
        // both gives back theta.
        double theta = std::atan2(-double(p[0]), -double(p[2]));  // from -z, about +y
        if (theta < 0) {
            theta += twoPi;
        }
        // A tiny negative angle plus a full turn can round to exactly a full turn, which would
        // select segment B; the minimum keeps it in the last one, B - 1.
        const int i = std::min(int(theta / twoPi * B), B - 1);
        const double a0 = twoPi * i / B, a1 = twoPi * (i + 1) / B;
        const double ax = -std::sin(a0), az = -std::cos(a0);
        const double dx = -std::sin(a1) - ax, dz = -std::cos(a1) - az;
        // Projects p onto the line through the two ring centres. The division needs them apart:
        // with B = 1 they coincide but for rounding, and the caller uses this for B of 3 or more.
        // For B = 3 a segment's middle is 0.5 from the axis, so a point on the circle would be far
        // outside a thin tube.
        const double t = ((p[0] - ax) * dx + (p[2] - az) * dz) / (dx * dx + dz * dz);
        return Vec3{float(ax + t * dx), 0.0f, float(az + t * dz)};
    };
}

TEST(TorusGenerator, SmallestCaseMatchesItsTablesInEveryLayout)
{
    const std::vector<uint32_t> plain = {
        3, 1, 0, 3, 4, 1, 4, 2, 1, 4, 5, 2, 5, 0, 2, 5, 3, 0,
        6, 4, 3, 6, 7, 4, 7, 5, 4, 7, 8, 5, 8, 3, 5, 8, 6, 3,
        0, 7, 6, 0, 1, 7, 1, 8, 7, 1, 2, 8, 2, 6, 8, 2, 0, 6};
    const std::vector<uint32_t> textured = {
        4, 1, 0, 4, 5, 1, 5, 2, 1, 5, 6, 2, 6, 3, 2, 6, 7, 3,
        8, 5, 4, 8, 9, 5, 9, 6, 5, 9, 10, 6, 10, 7, 6, 10, 11, 7,
        12, 9, 8, 12, 13, 9, 13, 10, 9, 13, 14, 10, 14, 11, 10, 14, 15, 11};
    const GlGeomTorus torus(3, 3, 0.05f);
    for (const VertexLayout& layout : AllLayouts()) {
        SCOPED_TRACE(layout.name);
        const GeneratedMesh mesh(torus, layout);
        EXPECT_TRUE(mesh.WroteExactlyItsRanges());
        EXPECT_TRUE(MatchesVertices(mesh, ReferenceVertices(3, 3, 0.05f, layout.Textured())));
        EXPECT_TRUE(MatchesIndices(mesh, layout.Textured() ? textured : plain));
    }

    // Vertices 0 to 2 are the three sides of ring 0 whether or not a repeated side follows them,
    // so the table holds for either width.
    const GeneratedMesh mesh(torus, AllLayouts()[1]);
    const struct {
        Vec3 pos, normal;
    } ring0[] = {{{0, 0, -0.95f}, {0, 0, 1}},
                 {{0, -0.0433f, -1.025f}, {0, -0.866f, -0.5f}},
                 {{0, 0.0433f, -1.025f}, {0, 0.866f, -0.5f}}};
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(mesh.At(j).pos[k], ring0[j].pos[k], 5e-5) << "side " << j;
            EXPECT_NEAR(mesh.At(j).normal[k], ring0[j].normal[k], 5e-5) << "side " << j;
        }
    }
}

TEST(TorusGenerator, EveryCountAndLayoutGivesAClosedOutwardMesh)
{
    for (const auto& [A, B] : CountPairs()) {
        // Varies the radius with the counts: 3 x 3 gets 0.05, 3 x 4 gets 0.3 and 4 x 4 gets 0.7.
        // All stay below 1, so the tube does not reach the axis.
        const float rho = (A + B) % 3 == 0 ? 0.05f : (A + B) % 3 == 1 ? 0.3f : 0.7f;
        const GlGeomTorus torus(A, B, rho);
        for (const VertexLayout& layout : AllLayouts()) {
            SCOPED_TRACE(testing::Message() << A << " x " << B << ", rho " << rho << ", "
                                            << layout.name);
            const bool textured = layout.Textured();
            const GeneratedMesh mesh(torus, layout);
            ASSERT_TRUE(mesh.WroteExactlyItsRanges());
            ASSERT_TRUE(MatchesVertices(mesh, ReferenceVertices(A, B, rho, textured)));
            ASSERT_TRUE(MatchesIndices(mesh, ReferenceIndices(A, B, textured)));
            ASSERT_TRUE(IndicesInRangeAndAllUsed(mesh));
            if (A >= 3 && B >= 3) {  // fewer sides or rings are flat
                // Repeated seam vertices leave the textured mesh open by index, so closure is
                // asked of the plain layouts alone.
                ASSERT_TRUE(EdgesConsistent(mesh, !textured));
                ASSERT_TRUE(FacesOutward(mesh, NearestOnCentrePolygon(B)));
                ASSERT_TRUE(UnitNormals(mesh));
            }
        }
    }
}

TEST(TorusGenerator, NormalsPointFromTheCentreLineAndSeamsRepeatBitForBit)
{
    for (const float rho : {0.05f, 0.5f}) {
        // The two counts differ, so that mixing up sides and rings would show.
        const int A = 9, B = 13;
        const GlGeomTorus torus(A, B, rho);
        const GeneratedMesh mesh(torus, AllLayouts()[3]);
        for (int v = 0; v < mesh.VertexCount(); ++v) {
            const MeshVertex p = mesh.At(v);
            const Vec3 centre = NearestOnCentreLine(p.pos);
            for (int k = 0; k < 3; ++k) {
                // Dividing by rho magnifies rounding: an error of 6e-8 in a position becomes about
                // 1.2e-6 at rho = 0.05, which the tolerance has to allow for.
                ASSERT_NEAR(p.normal[k], (p.pos[k] - centre[k]) / rho, 1e-5) << "vertex " << v;
            }
        }
        const auto V = [](int i, int j) { return i * (A + 1) + j; };
        for (int j = 0; j <= A; ++j) {  // ring B repeats ring 0
            EXPECT_TRUE(SameBits(mesh.At(V(B, j)).pos, mesh.At(V(0, j)).pos));
            EXPECT_TRUE(SameBits(mesh.At(V(B, j)).normal, mesh.At(V(0, j)).normal));
            EXPECT_EQ(mesh.At(V(B, j)).tex[0], 1.0f);
        }
        for (int i = 0; i <= B; ++i) {  // side A repeats side 0
            EXPECT_TRUE(SameBits(mesh.At(V(i, A)).pos, mesh.At(V(i, 0)).pos));
            EXPECT_TRUE(SameBits(mesh.At(V(i, A)).normal, mesh.At(V(i, 0)).normal));
            EXPECT_EQ(mesh.At(V(i, A)).tex[1], 1.0f);
        }
        EXPECT_EQ(mesh.At(V(B, A)).tex, (std::array<float, 2>{1, 1}));
        EXPECT_EQ(mesh.At(V(0, 0)).tex, (std::array<float, 2>{0, 0}));
    }
}

TEST(TorusGenerator, CountsBelowOneWriteNothing)
{
    // The constructor passes such counts on without the clamping that Remesh does, so generation
    // has to handle them.
    for (const auto& counts : {std::array<int, 2>{0, 3}, {3, 0}, {-2, -2}}) {
        const GlGeomTorus torus(counts[0], counts[1], 0.05f);
        for (const VertexLayout& layout : AllLayouts()) {
            EXPECT_TRUE(GeneratedMesh(torus, layout).WroteNothing())
                << counts[0] << " x " << counts[1] << ", " << layout.name;
        }
    }
}

TEST(TorusRemesh, ClampsTheCountsAndStoresTheRadius)
{
    GlGeomTorus torus(6, 6, 0.05f);
    torus.Remesh(2, 300, 0.05f);
    EXPECT_EQ(torus.sideCount, 3);
    EXPECT_EQ(torus.ringCount, 255);

    // The counts are already 3 and 255 after the clamped call, so a Remesh that returned early on
    // equal counts would leave the radius at 0.05.
    torus.Remesh(3, 255, 0.25f);  // only the radius changes
    EXPECT_EQ(torus.minorRadius, 0.25f);
    torus.Remesh(256, -1, 0.25f);
    EXPECT_EQ(torus.sideCount, 255);
    EXPECT_EQ(torus.ringCount, 3);
}

TEST(TorusCounts, FollowTheirFormulas)
{
    // Indices are 6 A B, vertices (A + 1)(B + 1) textured and A B plain: 216, 49 and 36 for 6 x 6.
    // At 255 x 255 the textured mesh has 65536 vertices, so its highest index is 65535.
    const struct {
        int A, B, indices, textured, plain;
    } cases[] = {{3, 3, 54, 16, 9}, {6, 6, 216, 49, 36}, {255, 255, 390150, 65536, 65025}};
    for (const auto& c : cases) {
        const GlGeomTorus torus(c.A, c.B, 0.05f);
        EXPECT_EQ(torus.NumIndices(), c.indices);
        EXPECT_EQ(torus.NumVerticesTextured(), c.textured);
        EXPECT_EQ(torus.NumVerticesPlain(), c.plain);
    }
}

}  // namespace
