// Where the vertex numbers go: the generators' own vertices, numbered as in
// their buffers, at the pixels the projection puts them, at resolution 3.
#include "scene/ShapeVertexLabels.h"

#include "scene/AppState.h"
#include "scene/Projection.h"
#include "scene/SceneDraw.h"
#include "scene/SceneObjects.h"
#include "scene/ShownView.h"
#include "scene/Viewer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const int width = 800, height = 600;

// The textbook route, independent of the one under test: one composed
// matrix, the perspective division, the viewport with y turned downwards.
struct Pixel {
    double x, y;
};
Pixel Project(const Matrix4d& modelview, const float* p)
{
    Matrix4d mvp = projMatrix;
    mvp.Multiply(modelview);
    double clip[4];
    for (int r = 0; r < 4; r++) {
        clip[r] = mvp(r, 0) * p[0] + mvp(r, 1) * p[1] + mvp(r, 2) * p[2] + mvp(r, 3);
    }
    return {(clip[0] / clip[3] + 1.0) / 2.0 * width, (1.0 - clip[1] / clip[3]) / 2.0 * height};
}

std::vector<float> Vertices(const GlGeomBase& shape, bool textured)
{
    const int stride = textured ? 8 : 6;
    std::vector<float> v(static_cast<size_t>(textured ? shape.NumVerticesTextured() : shape.NumVerticesPlain()) *
                         stride);
    std::vector<uint32_t> indices(static_cast<size_t>(shape.NumIndices()));
    shape.FillBuffers(v.data(), indices.data(), 0, 3, textured ? 6 : -1, stride);
    return v;
}

class ShapeVertexLabelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAppState();
        meshResolution = 3;
        ApplyMeshResolution();
        RebuildViewMatrix();
        animPhase = 0.3;
        projMatrix = FrustumProjection(width, height);
    }
};

TEST_F(ShapeVertexLabelsTest, EachShapeIsNumberedAndPlacedAsItsBufferAndTheProjectionSay)
{
    const Matrix4d group = ShapeGroupTransform(viewMatrix);
    for (bool textured : {false, true}) {
        SCOPED_TRACE(textured ? "textured" : "plain");
        ShapeVertexArrays arrays;
        EXPECT_TRUE(arrays.Update(textured));
        EXPECT_FALSE(arrays.Update(textured));  // unchanged counts: nothing refilled
        std::vector<VertexLabel> all;
        SceneVertexLabels(arrays, width, height, all);

        const struct {
            const char* name;
            const GlGeomBase& shape;
            Matrix4d modelview;
        } instances[] = {
            {"first bar", cylinderShape, BarModelview(group, false)},
            {"second bar", cylinderShape, BarModelview(group, true)},
            {"ring", torusShape, RingModelview(group)},
            {"ellipsoid", sphereShape, EllipsoidModelview(group, animPhase)},
        };
        size_t at = 0;
        for (const auto& instance : instances) {
            SCOPED_TRACE(instance.name);
            const std::vector<float> v = Vertices(instance.shape, textured);
            const int stride = textured ? 8 : 6;
            const size_t count = v.size() / stride;
            EXPECT_EQ(count, static_cast<size_t>(textured ? instance.shape.NumVerticesTextured()
                                                          : instance.shape.NumVerticesPlain()));
            ASSERT_LE(at + count, all.size());
            for (size_t k = 0; k < count; k++) {
                const VertexLabel& label = all[at + k];
                EXPECT_EQ(label.number, k);
                const Pixel p = Project(instance.modelview, &v[k * stride]);
                EXPECT_NEAR(label.x, p.x, 1e-3) << "vertex " << k;
                EXPECT_NEAR(label.y, p.y, 1e-3) << "vertex " << k;
                EXPECT_GT(label.x, 0.0f);  // the shapes are in view
                EXPECT_LT(label.x, float(width));
                EXPECT_GT(label.y, 0.0f);
                EXPECT_LT(label.y, float(height));
            }
            at += count;
        }
        EXPECT_EQ(at, all.size());
    }
}

// The viewer looks down on the scene (pitch 0.25): of each pair of
// opposite, vertical normals the upper one faces it. Sphere: 0 south pole,
// 1 north pole; cylinder: 0 bottom centre, R S + 1 = 10 top centre.
TEST_F(ShapeVertexLabelsTest, UpwardNormalsFaceTheViewerAboveAndDownwardOnesDoNot)
{
    ShapeVertexArrays arrays;
    arrays.Update(false);
    std::vector<VertexLabel> all;
    SceneVertexLabels(arrays, width, height, all);
    const size_t bar = static_cast<size_t>(cylinderShape.NumVerticesPlain());
    const size_t ellipsoid = 2 * bar + static_cast<size_t>(torusShape.NumVerticesPlain());
    ASSERT_EQ(all.size(), ellipsoid + static_cast<size_t>(sphereShape.NumVerticesPlain()));
    for (size_t first : {size_t{0}, bar}) {
        EXPECT_FALSE(all[first + 0].facesViewer);
        EXPECT_TRUE(all[first + 10].facesViewer);
    }
    EXPECT_FALSE(all[ellipsoid + 0].facesViewer);
    EXPECT_TRUE(all[ellipsoid + 1].facesViewer);
}

// The seam copies are numbered on their own but lie on the first column:
// on the ring, vertex (i, A) of each ring i where (i, 0) is.
TEST_F(ShapeVertexLabelsTest, TexturedSeamCopiesShareTheirOriginalsPixels)
{
    ShapeVertexArrays arrays;
    arrays.Update(true);
    std::vector<VertexLabel> all;
    SceneVertexLabels(arrays, width, height, all);
    const size_t ring = 2 * static_cast<size_t>(cylinderShape.NumVerticesTextured());
    const int A = torusShape.sideCount, B = torusShape.ringCount;
    for (int i = 0; i <= B; i++) {
        const VertexLabel& original = all[ring + static_cast<size_t>(i * (A + 1))];
        const VertexLabel& copy = all[ring + static_cast<size_t>(i * (A + 1) + A)];
        EXPECT_EQ(copy.number, static_cast<uint32_t>(i * (A + 1) + A));
        EXPECT_EQ(copy.x, original.x);
        EXPECT_EQ(copy.y, original.y);
    }
}

}  // namespace
