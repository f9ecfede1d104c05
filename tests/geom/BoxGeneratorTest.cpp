#include "geom/GlGeomBox.h"
#include "tests/geom/MeshCheck.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

namespace {

// The six faces of one segment, hard: face f's corners (a, b) at
// 4f + 2b + a, u to the right and v up seen from outside.
const std::vector<Vec3> kHardPositions = {
    {1, -1, 1},  {1, -1, -1},  {1, 1, 1},  {1, 1, -1},     // +x
    {-1, -1, -1}, {-1, -1, 1}, {-1, 1, -1}, {-1, 1, 1},    // -x
    {-1, 1, 1},  {1, 1, 1},    {-1, 1, -1}, {1, 1, -1},    // +y
    {-1, -1, -1}, {1, -1, -1}, {-1, -1, 1}, {1, -1, 1},    // -y
    {-1, -1, 1}, {1, -1, 1},   {-1, 1, 1},  {1, 1, 1},     // +z
    {1, -1, -1}, {-1, -1, -1}, {1, 1, -1},  {-1, 1, -1},   // -z
};
const Vec3 kFaceNormals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

std::vector<uint32_t> FaceSquares(const std::vector<uint32_t>& corners)
{
    std::vector<uint32_t> out;
    for (std::size_t f = 0; f < corners.size(); f += 4) {
        const uint32_t* p = &corners[f];
        out.insert(out.end(), {p[0], p[1], p[3], p[0], p[3], p[2]});
    }
    return out;
}

TEST(BoxGenerator, OneSegmentMatchesItsTablesHardAndSmooth)
{
    std::vector<uint32_t> hardCorners(24);
    for (uint32_t v = 0; v < 24; ++v) {
        hardCorners[v] = v;
    }
    // Smooth and plain, the eight corners numbered x + 2y + 4z; each face's
    // corners (a, b) in the hard order.
    const std::vector<uint32_t> smoothCorners = {5, 1, 7, 3,  0, 4, 2, 6,  6, 7, 2, 3,
                                                 0, 1, 4, 5,  4, 5, 6, 7,  1, 0, 3, 2};
    const float r3 = 0.57735026f;
    const std::vector<Vec3> smoothPositions = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                               {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};

    for (const bool smooth : {false, true}) {
        const GlGeomBox box(1, smooth);
        for (const VertexLayout& layout : AllLayouts()) {
            SCOPED_TRACE(testing::Message() << (smooth ? "smooth, " : "hard, ") << layout.name);
            const GeneratedMesh mesh(box, layout);
            ASSERT_TRUE(mesh.WroteExactlyItsRanges());
            const bool shared = smooth && !layout.Textured();
            const std::vector<Vec3>& positions = shared ? smoothPositions : kHardPositions;
            ASSERT_EQ(mesh.VertexCount(), shared ? 8 : 24);
            ASSERT_EQ(mesh.IndexCount(), 36);
            std::vector<MeshVertex> expected;
            for (std::size_t v = 0; v < positions.size(); ++v) {
                const Vec3& p = positions[v];
                const Vec3 normal = smooth ? Vec3{p[0] * r3, p[1] * r3, p[2] * r3} : kFaceNormals[v / 4];
                expected.push_back({p, normal, {float(v % 2), float((v / 2) % 2)}});
            }
            EXPECT_TRUE(MatchesVertices(mesh, expected));
            EXPECT_TRUE(MatchesIndices(mesh, FaceSquares(shared ? smoothCorners : hardCorners)));
        }
    }
}

// Every point of a face lies on the cube's surface; its hard normal is its
// face's, its smooth normal the normalised sum of the normals of the faces
// it lies on.
Vec3 SmoothNormalAt(const Vec3& p)
{
    double n[3], length = 0;
    for (int k = 0; k < 3; ++k) {
        n[k] = std::fabs(p[k]) == 1.0f ? p[k] : 0.0;
        length += n[k] * n[k];
    }
    length = std::sqrt(length);
    return {float(n[0] / length), float(n[1] / length), float(n[2] / length)};
}

TEST(BoxGenerator, EverySegmentCountGivesAnOutwardCubeWithItsNormals)
{
    for (int N = 1; N <= 64; N += (N < 8 ? 1 : 7)) {
        for (const bool smooth : {false, true}) {
            const GlGeomBox box(N, smooth);
            // Positions and normals of the shared numbering, for the textured
            // copies to be compared with.
            std::set<std::array<uint32_t, 6>> plainPoints;
            for (const VertexLayout& layout : AllLayouts()) {
                SCOPED_TRACE(testing::Message() << N << (smooth ? " smooth, " : " hard, ") << layout.name);
                const GeneratedMesh mesh(box, layout);
                const bool shared = smooth && !layout.Textured();
                ASSERT_TRUE(mesh.WroteExactlyItsRanges());
                ASSERT_EQ(mesh.VertexCount(), shared ? 6 * N * N + 2 : 6 * (N + 1) * (N + 1));
                ASSERT_EQ(mesh.IndexCount(), 36 * N * N);
                ASSERT_TRUE(IndicesInRangeAndAllUsed(mesh));
                ASSERT_TRUE(EdgesConsistent(mesh, shared));
                ASSERT_TRUE(FacesOutward(mesh, [](const Vec3&) { return Vec3{0, 0, 0}; }));
                ASSERT_TRUE(UnitNormals(mesh, 1e-6));
                std::set<std::array<float, 3>> distinct;
                for (int v = 0; v < mesh.VertexCount(); ++v) {
                    const MeshVertex m = mesh.At(v);
                    distinct.insert(m.pos);
                    const float largest = std::max({std::fabs(m.pos[0]), std::fabs(m.pos[1]), std::fabs(m.pos[2])});
                    ASSERT_EQ(largest, 1.0f) << "vertex " << v << " is off the surface";
                    if (layout.normal < 0) {
                        continue;
                    }
                    if (smooth) {
                        ASSERT_TRUE(SameBits(m.normal, SmoothNormalAt(m.pos))) << "vertex " << v;
                    } else {
                        ASSERT_TRUE(SameBits(m.normal, kFaceNormals[v / ((N + 1) * (N + 1))])) << "vertex " << v;
                    }
                    if (layout.normal == 3 && layout.pos == 0) {
                        std::array<uint32_t, 6> bits;
                        std::memcpy(bits.data(), &m.pos, 12);
                        std::memcpy(bits.data() + 3, &m.normal, 12);
                        if (shared) {
                            plainPoints.insert(bits);
                        } else if (smooth) {
                            ASSERT_EQ(plainPoints.count(bits), 1u) << "textured copy " << v << " differs";
                        }
                    }
                }
                // Shared or copied, the surface has the same points.
                ASSERT_EQ(int(distinct.size()), 6 * N * N + 2);
            }
        }
    }
}

TEST(BoxGenerator, CountsRemeshAndOutOfRangeCounts)
{
    GlGeomBox box(2, false);
    EXPECT_EQ(box.NumVerticesPlain(), 54);
    EXPECT_EQ(box.NumVerticesTextured(), 54);
    EXPECT_EQ(box.NumIndices(), 144);
    box.Remesh(0, true);
    EXPECT_EQ(box.segmentCount, 1);
    EXPECT_TRUE(box.smoothNormals);
    box.Remesh(65, false);
    EXPECT_EQ(box.segmentCount, 64);
    EXPECT_EQ(box.NumVerticesPlain(), 6 * 65 * 65);

    // Past the table FillBuffers keeps, or below one segment, nothing is
    // written; past it the counts are -1, so that a build fails unmapped.
    const GlGeomBox tooFine(65, true);
    EXPECT_EQ(tooFine.NumVerticesPlain(), -1);
    EXPECT_EQ(tooFine.NumVerticesTextured(), -1);
    EXPECT_EQ(tooFine.NumIndices(), -1);
    for (const int N : {65, 0, -2}) {
        for (const bool smooth : {false, true}) {
            EXPECT_TRUE(GeneratedMesh(GlGeomBox(N, smooth), AllLayouts()[3]).WroteNothing()) << N;
        }
    }
}

}  // namespace
