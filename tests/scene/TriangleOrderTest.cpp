// The order in which the meshes draw their triangles, against the
// generators' own tables, and what drawing only the first k of them takes.
#include "geom/FloorMesh.h"
#include "geom/GlGeomCylinder.h"
#include "geom/GlGeomSphere.h"
#include "geom/GlGeomTorus.h"
#include "geom/SurfaceMesh.h"
#include "geom/TriangleOrder.h"
#include "scene/MeshArrays.h"
#include "scene/ShapeLab.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Expected {
    long long k;
    size_t end;
    uint32_t a, b, c;
};

void ExpectFirst(const MeshArrays& mesh, const Expected& e)
{
    const geom::FirstTriangles first = geom::FirstTrianglesOf(mesh.Buffer(), mesh.trianglePositions, e.k);
    EXPECT_EQ(first.end, e.end) << mesh.name << " k " << e.k;
    EXPECT_EQ(first.hasLast, e.k > 0) << mesh.name << " k " << e.k;
    if (first.hasLast) {
        EXPECT_EQ(first.last.a, e.a) << mesh.name << " k " << e.k;
        EXPECT_EQ(first.last.b, e.b) << mesh.name << " k " << e.k;
        EXPECT_EQ(first.last.c, e.c) << mesh.name << " k " << e.k;
    }
}

// The floor at n = 2 as its header draws it: strip 0 is 0 3 1 4 2 5, whose
// triangles are (0 3 1), (1 3 4), (1 4 2), (2 4 5); strip 1 starts at 6.
TEST(TriangleOrder, FloorStripsPlayInTheirOwnOrderWithTheirWinding)
{
    MeshArrays floor;
    FillStripArrays("floor", 2, kFloorLayout, FloorVertexCount(2), FloorIndexCount(2), GenerateFloor, floor);
    EXPECT_EQ(floor.stripLength, 6u);
    EXPECT_EQ(floor.TriangleCount(), FloorTriangleCount(2));
    const Expected cases[] = {
        {0, 0, 0, 0, 0},  {1, 3, 0, 3, 1}, {2, 4, 1, 3, 4}, {3, 5, 1, 4, 2},
        {4, 6, 2, 4, 5},  {5, 9, 3, 6, 4}, {8, 12, 5, 7, 8},
        {9, 12, 5, 7, 8},   // past the end: all, the last one last
        {-3, 0, 0, 0, 0},   // below 0: none
    };
    for (const Expected& e : cases) {
        ExpectFirst(floor, e);
    }
}

// The surface at n = 3: strip 0 is 0 4 1 5 2 6 3, strip 2 closes on slice 0.
TEST(TriangleOrder, SurfaceStripsStartAtThePoleAndCloseOnSliceZero)
{
    MeshArrays surface;
    FillStripArrays("surface", 3, kSurfaceLayout, SurfaceVertexCount(3), SurfaceIndexCount(3), GenerateSurface,
                    surface);
    EXPECT_EQ(surface.TriangleCount(), SurfaceTriangleCount(3));
    const Expected cases[] = {
        {1, 3, 0, 4, 1}, {2, 4, 1, 4, 5}, {5, 7, 2, 6, 3}, {6, 10, 0, 7, 4}, {15, 21, 8, 3, 9},
    };
    for (const Expected& e : cases) {
        ExpectFirst(surface, e);
    }
}

// The sphere at S = 4, K = 3 (plain), from its numbering comment: slice 0
// is (0, 4, 2), (2, 4, 5), (2, 5, 3), (3, 5, 1); the last slice closes on
// column 0 plain and on the copy, column 4, textured.
TEST(TriangleOrder, SphereListPlaysSliceBySlice)
{
    GlGeomSphere sphere(4, 3);
    MeshArrays plain, textured;
    FillShapeArrays("sphere", sphere, false, plain);
    FillShapeArrays("sphere", sphere, true, textured);
    EXPECT_EQ(plain.TriangleCount(), 16);
    const Expected plainCases[] = {
        {1, 3, 0, 4, 2}, {2, 6, 2, 4, 5}, {3, 9, 2, 5, 3}, {4, 12, 3, 5, 1}, {13, 39, 0, 2, 8}, {16, 48, 9, 3, 1},
    };
    for (const Expected& e : plainCases) {
        ExpectFirst(plain, e);
    }
    // The scene's at its start resolution, 4 x 4: slice 0's fifth triangle.
    GlGeomSphere start(4, 4);
    MeshArrays scene;
    FillShapeArrays("sphere", start, false, scene);
    EXPECT_EQ(scene.TriangleCount(), 24);
    ExpectFirst(scene, {5, 15, 3, 7, 4});
    ExpectFirst(textured, {13, 39, 0, 10, 8});
    ExpectFirst(textured, {16, 48, 9, 11, 1});
}

// A strip's degenerate joins and a list's repeated corners are skipped, as
// the export leaves them out, and the range still ends after the triangle.
TEST(TriangleOrder, DegenerateTrianglesAreNotCounted)
{
    const uint32_t strip[] = {0, 1, 2, 2, 3, 4};
    const geom::IndexBuffer strips{strip, 6, 6};
    std::vector<uint32_t> positions;
    geom::DrawnTrianglePositions(strips, positions);
    EXPECT_EQ(positions, (std::vector<uint32_t>{0, 3}));
    const geom::FirstTriangles second = geom::FirstTrianglesOf(strips, positions, 2);
    EXPECT_EQ(second.end, 6u);
    EXPECT_EQ(second.last.a, 3u);  // odd within its strip: first two swapped
    EXPECT_EQ(second.last.b, 2u);
    EXPECT_EQ(second.last.c, 4u);

    const uint32_t list[] = {0, 1, 2, 3, 3, 4, 4, 5, 6, 7};  // the tenth index is no triangle
    const geom::IndexBuffer triangles{list, 10, 0};
    geom::DrawnTrianglePositions(triangles, positions);
    EXPECT_EQ(positions, (std::vector<uint32_t>{0, 6}));
}

// The playback's "of n" is the count the panel and the export give: no
// generator makes a degenerate triangle at any resolution the scene uses,
// and every vertex is a corner of some triangle.
TEST(TriangleOrder, EveryMeshDrawsAllItsIndexTriplesAtEveryResolution)
{
    for (int n = 3; n <= 80; n += 7) {
        GlGeomSphere sphere(n, n);
        GlGeomCylinder cylinder(n, n, n);
        GlGeomTorus torus(n, n, 0.05f);
        for (const bool textured : {false, true}) {
            MeshArrays meshes[5];
            FillStripArrays("floor", n, kFloorLayout, FloorVertexCount(n), FloorIndexCount(n), GenerateFloor, meshes[0]);
            FillStripArrays("surface", n, kSurfaceLayout, SurfaceVertexCount(n), SurfaceIndexCount(n), GenerateSurface,
                            meshes[1]);
            FillShapeArrays("sphere", sphere, textured, meshes[2]);
            FillShapeArrays("cylinder", cylinder, textured, meshes[3]);
            FillShapeArrays("torus", torus, textured, meshes[4]);
            const long long expected[5] = {FloorTriangleCount(n), SurfaceTriangleCount(n), sphere.NumIndices() / 3,
                                           cylinder.NumIndices() / 3, torus.NumIndices() / 3};
            for (int m = 0; m < 5; m++) {
                EXPECT_EQ(meshes[m].TriangleCount(), expected[m]) << meshes[m].name << " at " << n;
                for (const uint32_t first : meshes[m].firstTriangleOf) {
                    ASSERT_LT(first, meshes[m].TriangleCount()) << meshes[m].name << " at " << n;
                }
            }
        }
    }
}

TEST(TriangleOrder, EachVertexKnowsTheFirstTriangleThatDrawsIt)
{
    GlGeomSphere sphere(4, 3);
    MeshArrays mesh;
    FillShapeArrays("sphere", sphere, false, mesh);
    // Slice 0: (0 4 2) (2 4 5) (2 5 3) (3 5 1); slice 1 brings 6 and 7.
    const uint32_t expected[10] = {0, 3, 0, 2, 0, 1, 4, 5, 8, 9};
    ASSERT_EQ(mesh.firstTriangleOf.size(), 10u);
    for (uint32_t v = 0; v < 10; v++) {
        EXPECT_EQ(mesh.firstTriangleOf[v], expected[v]) << "vertex " << v;
    }
}

}  // namespace

namespace {

// The shape lab's shapes at their start parameters, plain and textured:
// every index triple is drawn, and every vertex is a corner of one.
TEST(TriangleOrder, EveryLabShapeDrawsAllItsIndexTriples)
{
    ResetLabState();
    for (int k = 1; k < kLabShapeCount; k++) {
        labState.shape = static_cast<LabShape>(k);
        for (const bool textured : {false, true}) {
            const GlGeomBase& shape = *LabMesh(textured);
            MeshArrays mesh;
            FillShapeArrays(LabShapeName(labState.shape), shape, textured, mesh);
            EXPECT_EQ(mesh.TriangleCount(), shape.NumIndices() / 3) << mesh.name;
            for (const uint32_t first : mesh.firstTriangleOf) {
                ASSERT_LT(first, mesh.TriangleCount()) << mesh.name << (textured ? " textured" : "");
            }
        }
    }
    ResetLabState();
}

}  // namespace
