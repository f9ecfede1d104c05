// Picking a vertex: the nearest visible one within a few pixels of the
// pointer, visibility decided by the drawn triangles alone.
#include "core/MathConstants.h"
#include "geom/FloorMesh.h"
#include "geom/GlGeomSphere.h"
#include "scene/AppState.h"
#include "scene/MeshArrays.h"
#include "scene/Projection.h"
#include "scene/ShownView.h"
#include "scene/SceneMeshArrays.h"
#include "scene/SceneObjects.h"
#include "scene/SceneTargets.h"
#include "scene/ShapeLab.h"
#include "scene/VertexPick.h"
#include "scene/Viewer.h"

#include <gtest/gtest.h>

namespace {

const int width = 800, height = 600;

// The textbook projection, apart from the picker's own.
struct Pixel {
    double x, y, eyeZ;
};
Pixel Project(const Matrix4d& modelview, const Matrix4d& projection, const float* p)
{
    Matrix4d mvp = projection;
    mvp.Multiply(modelview);
    double clip[4];
    for (int r = 0; r < 4; r++) {
        clip[r] = mvp(r, 0) * p[0] + mvp(r, 1) * p[1] + mvp(r, 2) * p[2] + mvp(r, 3);
    }
    const double eyeZ = modelview(2, 0) * p[0] + modelview(2, 1) * p[1] + modelview(2, 2) * p[2] + modelview(2, 3);
    return {(clip[0] / clip[3] + 1.0) / 2.0 * width, (1.0 - clip[1] / clip[3]) / 2.0 * height, eyeZ};
}

class VertexPickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillShapeArrays("sphere", sphere, false, mesh);
        projection = FrustumProjection(width, height);
        // The unit sphere 5 units ahead, off the axis, its poles turned
        // along the view axis: the north pole (1) faces the eye, and the
        // south pole (0) lies behind the sphere, on its own pixel.
        modelview.Translate(1.5, 0.5, -5.0).Rotate(kPi / 2, Vector3d{1.0, 0.0, 0.0});
    }
    PickedVertex PickAt(double x, double y, long long drawn = -1, bool cull = true)
    {
        PickTarget target{&mesh, modelview, drawn < 0 ? mesh.TriangleCount() : drawn};
        return picker.Pick(&target, 1, projection, width, height, x, y, cull);
    }
    GlGeomSphere sphere{8, 6};
    MeshArrays mesh;
    Matrix4d projection, modelview;
    VertexPicker picker;
};

TEST_F(VertexPickTest, PicksTheVertexNearestThePointerWithinItsRadius)
{
    const Pixel pole = Project(modelview, projection, mesh.Vertex(1));
    ASSERT_GT(pole.eyeZ, -5.0);  // the north pole is the near one
    const struct {
        double dx, dy;
        bool found;
    } cases[] = {{0, 0, true}, {3, -2, true}, {0, kPickRadius - 0.5, true}, {kPickRadius + 0.5, 0, false}};
    for (const auto& c : cases) {
        const PickedVertex picked = PickAt(pole.x + c.dx, pole.y + c.dy);
        EXPECT_EQ(picked.found, c.found) << c.dx << ", " << c.dy;
        if (picked.found) {
            EXPECT_EQ(picked.vertex, 1u);
            EXPECT_NEAR(picked.x, pole.x, 1e-3);
            EXPECT_NEAR(picked.y, pole.y, 1e-3);
        }
    }
    // Between the poles' rings, each vertex is nearest its own projection.
    for (uint32_t v = 2; v < static_cast<uint32_t>(mesh.VertexCount()); v++) {
        const Pixel at = Project(modelview, projection, mesh.Vertex(v));
        const PickedVertex picked = PickAt(at.x, at.y);
        if (picked.found && at.eyeZ > -5.0) {
            EXPECT_EQ(picked.vertex, v);
        }
    }
}

TEST_F(VertexPickTest, AVertexBehindTheSurfaceIsNotPicked)
{
    const Pixel back = Project(modelview, projection, mesh.Vertex(0));
    // Within the radius of its pixel lies no front vertex: nothing is picked,
    // with culling and without (the back faces drawn too).
    for (const bool cull : {true, false}) {
        const PickedVertex picked = PickAt(back.x, back.y, -1, cull);
        EXPECT_FALSE(picked.found) << "vertex " << picked.vertex << (cull ? " culled" : " unculled");
    }
}

TEST_F(VertexPickTest, OnlyTheDrawnTrianglesShowAndHideVertices)
{
    const Pixel back = Project(modelview, projection, mesh.Vertex(0));
    // The first 8 triangles are the south pole's fan, all of them behind:
    // with only these drawn, the south pole is seen, and the north pole is
    // not drawn at all.
    const PickedVertex south = PickAt(back.x, back.y, 8);
    ASSERT_TRUE(south.found);
    EXPECT_EQ(south.vertex, 0u);
    const Pixel pole = Project(modelview, projection, mesh.Vertex(1));
    const PickedVertex none = PickAt(pole.x, pole.y, 8);
    EXPECT_FALSE(none.found && none.vertex == 1u);
    EXPECT_FALSE(PickAt(pole.x, pole.y, 0).found);
}

// One mesh hides another: a floor quad between the eye and the sphere
// hides its near pole while it faces the eye; turned away and culled it
// hides nothing.
TEST_F(VertexPickTest, AnotherMeshInFrontHidesWhileItIsDrawn)
{
    MeshArrays quad;
    FillStripArrays("floor", 1, kFloorLayout, FloorVertexCount(1), FloorIndexCount(1), GenerateFloor, quad);
    const Pixel pole = Project(modelview, projection, mesh.Vertex(1));
    for (const bool facing : {true, false}) {
        Matrix4d quadModelview;
        // The floor spans -5..5 at y = 0 and faces +y: turned up to face +z
        // (the eye), or down to face away, at z = -3.
        quadModelview.Translate(1.5, 0.5, -3.0).Rotate(facing ? kPi / 2 : -kPi / 2, Vector3d{1.0, 0.0, 0.0});
        const PickTarget targets[2] = {{&quad, quadModelview, quad.TriangleCount()},
                                       {&mesh, modelview, mesh.TriangleCount()}};
        const PickedVertex culled = picker.Pick(targets, 2, projection, width, height, pole.x, pole.y, true);
        EXPECT_EQ(culled.found, !facing) << (facing ? "facing" : "turned away");
        if (culled.found) {
            EXPECT_EQ(culled.target, 1);
            EXPECT_EQ(culled.vertex, 1u);
        }
        // Unculled, it hides either way.
        EXPECT_FALSE(picker.Pick(targets, 2, projection, width, height, pole.x, pole.y, false).found);
    }
}

}  // namespace

namespace {

// The whole scene from its start view: a floor vertex in the open and the
// ellipsoid's north pole are picked where they show; the floor's middle
// vertex lies behind the surface's ridge, and nothing else is near it.
TEST(VertexPickSceneTest, TheStartViewPicksWhatItShows)
{
    ResetAppState();
    ApplyMeshResolution();
    RebuildViewMatrix();
    projMatrix = FrustumProjection(width, height);
    SceneMeshArrays arrays;
    arrays.Update(false);
    ShownTargets shown;
    SceneTargets(arrays, -1, shown);
    ASSERT_EQ(shown.count, kSceneTargetCount);
    const PickTarget* targets = shown.targets;
    const struct {
        int target;
        uint32_t vertex;
        bool seen;
    } cases[] = {{0, 16, true}, {5, 1, true}, {0, 12, false}};
    for (const auto& c : cases) {
        const Pixel at = Project(targets[c.target].modelview, projMatrix, targets[c.target].mesh->Vertex(c.vertex));
        VertexPicker picker;
        for (const bool cull : {true, false}) {
            const PickedVertex picked =
                picker.Pick(targets, kSceneTargetCount, projMatrix, width, height, at.x + 2.0, at.y - 1.0, cull);
            ASSERT_EQ(picked.found, c.seen) << "target " << c.target << " vertex " << c.vertex << (cull ? " culled" : "");
            if (c.seen) {
                EXPECT_EQ(picked.target, c.target);
                EXPECT_EQ(picked.vertex, c.vertex);
            }
        }
    }
}

}  // namespace

namespace {

// In the shape lab its shape alone is picked, and the playback's first
// triangles of it play: its arrays follow the lab's shape and parameters.
TEST(VertexPickSceneTest, TheShapeLabPicksAndPlaysItsShape)
{
    ResetAppState();
    ResetLabState();
    labState.shape = LabShape::Sphere;
    RebuildViewMatrix();
    projMatrix = FrustumProjection(width, height);
    SceneMeshArrays arrays;
    EXPECT_TRUE(arrays.Update(false));
    EXPECT_FALSE(arrays.Update(false));
    ShownTargets shown;
    SceneTargets(arrays, -1, shown);
    ASSERT_EQ(shown.count, 1);
    EXPECT_EQ(shown.meshes[0], SceneMesh::kLabShape);
    const MeshArrays& mesh = arrays.Mesh(SceneMesh::kLabShape);
    EXPECT_STREQ(mesh.name, "sphere");
    EXPECT_EQ(mesh.TriangleCount(), SceneTriangleMax());
    // Seen from above, the north pole shows and the south pole lies behind
    // the sphere.
    const Pixel south = Project(shown.targets[0].modelview, projMatrix, mesh.Vertex(0));
    VertexPicker picker;
    const PickedVertex hidden = picker.Pick(shown.targets, 1, projMatrix, width, height, south.x, south.y, true);
    EXPECT_FALSE(hidden.found && hidden.vertex == 0u);
    const Pixel pole = Project(shown.targets[0].modelview, projMatrix, mesh.Vertex(1));
    const PickedVertex north = picker.Pick(shown.targets, 1, projMatrix, width, height, pole.x, pole.y, true);
    ASSERT_TRUE(north.found);
    EXPECT_EQ(north.vertex, 1u);

    // Other counts refill it.
    labState.counts[static_cast<int>(LabShape::Sphere)][0] = 5;
    EXPECT_TRUE(arrays.Update(false));
    EXPECT_EQ(arrays.Mesh(SceneMesh::kLabShape).TriangleCount(), SceneTriangleMax());
    ResetLabState();
}

}  // namespace
