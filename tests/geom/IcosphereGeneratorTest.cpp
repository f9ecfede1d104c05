/*
 * Checks the icosphere generator against a plain recursive subdivision of the icosahedron.
 * Subdivided splits the twenty faces level by level, and TrianglesOf turns both that result and
 * the generated mesh into sets of corner positions, because the two may number their vertices and
 * order their triangles differently. Only at zero subdivisions are the numbering and face order
 * themselves compared. Midpoint has to round exactly as the generator does, or the sets would
 * differ in the last bits.
 */
#include "geom/GlGeomIcosphere.h"
#include "tests/geom/MeshCheck.h"
#include "tests/geom/ReferenceMath.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

// The icosahedron: the cyclic shifts of (0, +-a, +-b), numbered
// 4k + (a negative) + 2 (b negative) for the shift k, and its twenty faces
// wound outwards, as the generator lists them.
std::vector<Vec3> Icosahedron()
{
    const float a = 0.52573111f, b = 0.85065081f;
    std::vector<Vec3> v;
    for (int k = 0; k < 3; ++k) {
        for (const float sb : {b, -b}) {
            for (const float sa : {a, -a}) {
                const float base[3] = {0, sa, sb};
                // Shifts the base by k places; starting from 3 - k keeps the index from going
                // negative. Shift 1 gives (sb, 0, sa), so vertex 5, with a negative and b
                // positive, is (b, 0, -a).
                v.push_back({base[(3 - k) % 3], base[(4 - k) % 3], base[(5 - k) % 3]});
            }
        }
    }
    return v;
}

// The order matters as well as the winding: the test without subdivision expects these very
// indices in the plain layouts, and corner v of the textured ones at the position of entry v.
const std::vector<uint32_t> kIcosahedronFaces = {
    0, 4, 8,  0, 9, 6,  1, 10, 4,  1, 6, 11,  2, 8, 5,  2, 7, 9,  3, 5, 10,  3, 11, 7,
    0, 1, 4,  0, 6, 1,  2, 5, 3,  2, 3, 7,  4, 5, 8,  6, 9, 7,  4, 10, 5,  6, 7, 11,
    8, 9, 0,  10, 1, 11,  8, 2, 9,  10, 11, 3};

// The generators' midpoint: the squares summed smallest first.
Vec3 Midpoint(const Vec3& p, const Vec3& q)
{
    // The sum is not halved, since dividing by its length projects it onto the unit sphere either
    // way.
    const float x = p[0] + q[0], y = p[1] + q[1], z = p[2] + q[2];
    float s[3] = {x * x, y * y, z * z};
    // Float addition depends on its order. Sorting gives the same length for points that differ
    // only by a permutation or the signs of their coordinates.
    std::sort(s, s + 3);
    const float length = std::sqrt((s[0] + s[1]) + s[2]);
    return {x / length, y / length, z / length};
}

// The classic subdivision, independently: every triangle into four, each
// edge's midpoint made once (looked up by its two ends), projected.
struct Reference {
    std::vector<Vec3> points;
    std::vector<uint32_t> triangles;
};

Reference Subdivided(int levels)
{
    Reference mesh{Icosahedron(), kIcosahedronFaces};
    for (int l = 0; l < levels; ++l) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
        const auto mid = [&](uint32_t a, uint32_t b) {
            // Neighbouring triangles run along their shared edge in opposite directions, so the
            // key puts the smaller end first. It holds references to the parameters a and b, which
            // last until the lambda returns.
            const auto key = std::minmax(a, b);
            const auto found = midpoints.find(key);
            if (found != midpoints.end()) {
                return found->second;
            }
            mesh.points.push_back(Midpoint(mesh.points[a], mesh.points[b]));
            return midpoints[key] = uint32_t(mesh.points.size() - 1);
        };
        std::vector<uint32_t> next;
        for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
            const uint32_t a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
            const uint32_t ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
            // Three corner triangles and the middle one, all wound like the parent. The first face
            // 0, 4, 8 gets midpoints 12, 13, 14 and becomes (0, 12, 14), (12, 4, 13), (14, 13, 8),
            // (12, 13, 14).
            next.insert(next.end(), {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca});
        }
        // Replaced only after the loop, which still reads the old triangles.
        mesh.triangles = next;
    }
    return mesh;
}

// A triangle by the bits of its corners, rotated to start at the smallest:
// the same for any numbering, winding kept.
using Corners = std::array<std::array<float, 3>, 3>;
std::multiset<Corners> TrianglesOf(const std::vector<Vec3>& points, const std::vector<uint32_t>& triangles)
{
    std::multiset<Corners> out;
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
        Corners c = {points[triangles[t]], points[triangles[t + 1]], points[triangles[t + 2]]};
        // With p smallest, (q, r, p) becomes (p, q, r), while the reversed triangle becomes (p, r,
        // q) and stays different. Sorting the corners would lose that.
        std::rotate(c.begin(), std::min_element(c.begin(), c.end()), c.end());
        // A multiset keeps repeats, so a triangle generated twice does not match one generated
        // once.
        out.insert(c);
    }
    return out;
}

// Looks only at positions, so textured vertices repeated along face edges give the same result as
// shared plain ones.
std::multiset<Corners> TrianglesOf(const GeneratedMesh& mesh)
{
    std::vector<Vec3> points;
    for (int v = 0; v < mesh.VertexCount(); ++v) {
        points.push_back(mesh.At(v).pos);
    }
    std::vector<uint32_t> triangles;
    for (int k = 0; k < mesh.IndexCount(); ++k) {
        triangles.push_back(mesh.Index(k));
    }
    return TrianglesOf(points, triangles);
}

TEST(IcosphereGenerator, NoSubdivisionIsTheIcosahedronInEveryLayout)
{
    const GlGeomIcosphere icosphere(0);
    const std::vector<Vec3> corners = Icosahedron();
    for (const VertexLayout& layout : AllLayouts()) {
        SCOPED_TRACE(layout.name);
        const GeneratedMesh mesh(icosphere, layout);
        EXPECT_TRUE(mesh.WroteExactlyItsRanges());
        if (!layout.Textured()) {
            std::vector<MeshVertex> expected;
            for (const Vec3& p : corners) {
                expected.push_back({p, p, {0, 0}});
            }
            EXPECT_TRUE(MatchesVertices(mesh, expected));
            EXPECT_TRUE(MatchesIndices(mesh, kIcosahedronFaces));
            continue;
        }
        // Each face its own three corners, and its triangle of the net.
        ASSERT_EQ(mesh.VertexCount(), 60);
        // Twenty faces of three corners share no vertices here, so the indices simply count from 0
        // to 59.
        std::vector<uint32_t> ownCorners(60);
        for (uint32_t v = 0; v < 60; ++v) {
            ownCorners[v] = v;
            EXPECT_TRUE(SameBits(mesh.At(v).pos, corners[kIcosahedronFaces[v]])) << "vertex " << v;
        }
        EXPECT_TRUE(MatchesIndices(mesh, ownCorners));
        // A stride of 5 is three floats of position and two of texture with no gap.
        if (layout.tex >= 0 && layout.normal < 0 && layout.stride == 5) {
            // Every face the same triangle of the texture: A, B, C.
            const std::array<float, 2> corners[3] = {{0.5f, 1}, {0, 0}, {1, 0}};
            for (int v = 0; v < 60; ++v) {
                EXPECT_TRUE(SameBits(mesh.At(v).tex[0], corners[v % 3][0]) &&
                            SameBits(mesh.At(v).tex[1], corners[v % 3][1]))
                    << "vertex " << v;
            }
        }
    }
}

TEST(IcosphereGenerator, EverySubdivisionIsTheClassicSubdivisionClosedAndRound)
{
    // Triangles are 20 * 4^L and plain vertices 10 * 4^L + 2. Textured, each face keeps its own (n
    // + 1)(n + 2) / 2 vertices with n = 2^L: for L = 2 that is 15, times 20 = 300.
    const struct {
        int plain, textured, triangles;
    } counts[] = {{12, 60, 20}, {42, 120, 80}, {162, 300, 320}, {642, 900, 1280},
                  {2562, 3060, 5120}, {10242, 11220, 20480}, {40962, 42900, 81920}};
    for (int L = 0; L <= 6; ++L) {
        const GlGeomIcosphere icosphere(L);
        // Built once per level, outside the layout loop, since the expected triangles do not
        // depend on the layout.
        const std::multiset<Corners> reference = [&] {
            const Reference r = Subdivided(L);
            return TrianglesOf(r.points, r.triangles);
        }();
        for (const VertexLayout& layout : AllLayouts()) {
            SCOPED_TRACE(testing::Message() << L << " subdivisions, " << layout.name);
            const GeneratedMesh mesh(icosphere, layout);
            const bool textured = layout.Textured();
            ASSERT_EQ(mesh.VertexCount(), textured ? counts[L].textured : counts[L].plain);
            ASSERT_EQ(mesh.IndexCount(), 3 * counts[L].triangles);
            ASSERT_TRUE(mesh.WroteExactlyItsRanges());
            ASSERT_TRUE(IndicesInRangeAndAllUsed(mesh));
            // Textured faces do not share vertices, so edges on a face's border have no reverse by
            // index; only the plain mesh is closed.
            ASSERT_TRUE(EdgesConsistent(mesh, !textured));
            ASSERT_TRUE(FacesOutward(mesh, [](const Vec3&) { return Vec3{0, 0, 0}; }));
            ASSERT_TRUE(UnitNormals(mesh));
            ASSERT_TRUE(TrianglesOf(mesh) == reference) << "not the subdivided icosahedron";
            for (int v = 0; v < mesh.VertexCount(); ++v) {
                const MeshVertex m = mesh.At(v);
                // Summed in double, so that the check adds no float rounding of its own to the
                // generator's.
                const double length = std::sqrt(double(m.pos[0]) * m.pos[0] + double(m.pos[1]) * m.pos[1] +
                                                double(m.pos[2]) * m.pos[2]);
                ASSERT_NEAR(length, 1.0, 1e-6) << "vertex " << v;
                if (layout.normal >= 0) {
                    ASSERT_TRUE(SameBits(m.normal, m.pos)) << "vertex " << v;
                }
                if (textured) {
                    ASSERT_TRUE(m.tex[0] >= 0 && m.tex[0] <= 1 && m.tex[1] >= 0 && m.tex[1] <= 1) << v;
                }
            }
        }
    }
}

TEST(IcosphereGenerator, RemeshClampsAndCountsOutOfRangeFailUnmapped)
{
    GlGeomIcosphere icosphere(1);
    icosphere.Remesh(-1);
    EXPECT_EQ(icosphere.subdivisionCount, 0);
    icosphere.Remesh(7);
    EXPECT_EQ(icosphere.subdivisionCount, 6);
    // The constructor keeps a count that Remesh would clamp, and the count methods then answer -1.
    // At 30 subdivisions the 20 * 4^30 triangles would not fit even in 64 bits.
    for (const int L : {-1, 7, 30}) {
        const GlGeomIcosphere outside(L);
        EXPECT_EQ(outside.NumVerticesPlain(), -1) << L;
        EXPECT_EQ(outside.NumVerticesTextured(), -1) << L;
        EXPECT_EQ(outside.NumIndices(), -1) << L;
        EXPECT_TRUE(GeneratedMesh(outside, AllLayouts()[3]).WroteNothing()) << L;
    }
}

}  // namespace
