/*
 * Checks the shape lab from its settings to the numbers drawn from them. The tests write shape,
 * counts, radius and smoothing into the global labState, and LabMesh, DescribeLabCounts and the
 * vertex labels take them from there, so the state has to be set before the call. The framing
 * tests put the mesh's vertices through the lab's own matrices on the CPU and measure the result,
 * and the others compare names, count formulas and label boxes. Tests on the fixture count on
 * labState being at its start values.
 */
#include "scene/ShapeLab.h"

#include "scene/AppState.h"
#include "geom/GlGeomBase.h"
#include "scene/Projection.h"
#include "scene/ShapeVertexLabels.h"
#include "scene/Viewer.h"

#include "support/FreshStateTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <string>
#include <vector>

namespace {

using ShapeLabTest = FreshStateTest;

struct ScreenBox {
    double width, height;  // as fractions of the framebuffer's
};

// The projected bounding box of every vertex of the shown shape at the start
// view, on a framebuffer of width x height.
ScreenBox StartBox(int width, int height)
{
    const GlGeomBase* shape = LabMesh(false);
    // Six floats a vertex, of which the first three are the position used below. FillBuffers gets
    // bare pointers, so both vectors need their full size beforehand.
    std::vector<float> vertices(static_cast<size_t>(shape->NumVerticesPlain()) * 6);
    std::vector<uint32_t> indices(static_cast<size_t>(shape->NumIndices()));
    shape->FillBuffers(vertices.data(), indices.data(), 0, 3, -1, 6);
    const Matrix4d projection = LabFrustumProjection(width, height);
    const Matrix4d m = LabModelview(LabViewMatrixFor(kStartYaw, kStartPitch, kStartDistanceOffset), projection);
    // The bounds start inside out, so the first vertex sets all four. The upper ones need
    // -DBL_MAX, since DBL_MIN is the smallest positive normal number.
    double x0 = DBL_MAX, x1 = -DBL_MAX, y0 = DBL_MAX, y1 = -DBL_MAX;
    for (size_t v = 0; v < vertices.size(); v += 6) {
        double eye[4], clip[4];
        for (int r = 0; r < 4; ++r) {
            // The position has an implied fourth coordinate of 1, which is why the last column is
            // added as it is.
            eye[r] = m(r, 0) * vertices[v] + m(r, 1) * vertices[v + 1] + m(r, 2) * vertices[v + 2] + m(r, 3);
        }
        for (int r = 0; r < 4; ++r) {
            clip[r] = projection(r, 0) * eye[0] + projection(r, 1) * eye[1] + projection(r, 2) * eye[2] +
                      projection(r, 3) * eye[3];
        }
        // Inside the frustum's depth, or the near or far plane would cut it.
        EXPECT_LT(std::abs(clip[2]), clip[3]) << "vertex " << v / 6 << " outside the depth range";
        // Dividing by the fourth clip coordinate gives positions from -1 to 1 across the frame.
        // The depth check above can hold only if that divisor is positive.
        x0 = std::min(x0, clip[0] / clip[3]), x1 = std::max(x1, clip[0] / clip[3]);
        y0 = std::min(y0, clip[1] / clip[3]), y1 = std::max(y1, clip[1] / clip[3]);
    }
    // The frame is 2 wide and 2 high in these coordinates, so half the extent is the fraction
    // covered: a box from -0.7 to 0.7 gives 1.4 / 2 = 0.7.
    return {(x1 - x0) / 2, (y1 - y0) / 2};
}

// At the start, for every shape, count and window no taller than wide, its
// projected bounding box spans 0.6 to 0.75 of the framebuffer's height, or
// of its width for the flat plane and torus; in a tall window it stays
// inside the frame.
TEST_F(ShapeLabTest, EveryShapeAndCountStartsAtTwoThirdsOfTheFrame)
{
    const int sizes[][2] = {{800, 600}, {1280, 720}, {1024, 1024}, {600, 800}};
    // Starts at 1 to pass over the scene, for which LabMesh returns null.
    for (int k = 1; k < kLabShapeCount; ++k) {
        const LabShape shape = static_cast<LabShape>(k);
        labState.shape = shape;
        const LabShapeParameters& p = ParametersOf(shape);
        const bool flat = shape == LabShape::Plane || shape == LabShape::Torus;
        // Each count from its least to its most, the others at their start.
        for (int i = 0; i < p.countCount; ++i) {
            for (int value : {p.counts[i].min, p.counts[i].min + 1, p.counts[i].start, 12, 64, p.counts[i].max}) {
                // Puts the counts changed in earlier rounds back to their start. It resets the
                // shape as well, so that is set again right after.
                ResetLabState();
                labState.shape = shape;
                // The fixed values 12 and 64 may lie outside the range of a count, and so may min
                // + 1. Clamping turns them into the nearest allowed value, at the price of testing
                // that one twice.
                labState.counts[k][i] = std::clamp(value, p.counts[i].min, p.counts[i].max);
                for (const float radius : {0.05f, 0.35f, 0.95f}) {
                    labState.minorRadius = radius;
                    for (const bool smooth : {false, true}) {
                        labState.smoothNormals = smooth;
                        for (const auto& size : sizes) {
                            SCOPED_TRACE(testing::Message() << LabShapeName(shape) << " " << p.counts[i].name << " "
                                                            << labState.counts[k][i] << ", radius " << radius
                                                            << (smooth ? ", smooth" : "") << ", " << size[0] << "x"
                                                            << size[1]);
                            const ScreenBox box = StartBox(size[0], size[1]);
                            const double fraction = flat ? box.width : box.height;
                            if (size[0] >= size[1]) {
                                EXPECT_GE(fraction, 0.6);
                                EXPECT_LE(fraction, 0.75);
                            }
                            // This limit holds for both directions and all four windows, so it
                            // also covers the tall window and the side that fraction leaves out.
                            EXPECT_LE(box.width, 0.92);
                            EXPECT_LE(box.height, 0.92);
                        }
                    }
                }
            }
        }
    }
}

// The lab's depth range holds its shape, normal lines included, from every
// distance and pitch its viewer allows, in every window shape.
TEST_F(ShapeLabTest, TheDepthRangeHoldsEveryShapeAtEveryViewerExtreme)
{
    for (int k = 1; k < kLabShapeCount; ++k) {
        labState.shape = static_cast<LabShape>(k);
        labState.minorRadius = 0.95f;
        for (const auto& size : {std::array<int, 2>{800, 600}, {600, 800}, {1600, 600}}) {
            const Matrix4d projection = LabFrustumProjection(size[0], size[1]);
            const GlGeomBase* shape = LabMesh(false);
            std::vector<float> vertices(static_cast<size_t>(shape->NumVerticesPlain()) * 6);
            std::vector<uint32_t> indices(static_cast<size_t>(shape->NumIndices()));
            shape->FillBuffers(vertices.data(), indices.data(), 0, 3, -1, 6);
            // The two ends of the distance range are combined with both pitch limits and the level
            // view, while the yaw stays at 0.7.
            for (const double offset : {kMinDistanceOffset, kMaxDistanceOffset}) {
                for (const double pitch : {-kMaxPitch, 0.0, kMaxPitch}) {
                    const Matrix4d m = LabModelview(LabViewMatrixFor(0.7, pitch, offset), projection);
                    double nearest = 1e9, farthest = 0.0;
                    for (size_t v = 0; v < vertices.size(); v += 6) {
                        // The viewer looks along negative z in eye space, so the depth is the
                        // negated third row of the transform.
                        const double depth = -(m(2, 0) * vertices[v] + m(2, 1) * vertices[v + 1] +
                                               m(2, 2) * vertices[v + 2] + m(2, 3));
                        nearest = std::min(nearest, depth);
                        farthest = std::max(farthest, depth);
                    }
                    SCOPED_TRACE(testing::Message() << LabShapeName(labState.shape) << " " << size[0] << "x"
                                                    << size[1] << ", offset " << offset << ", pitch " << pitch);
                    // The near and far planes at 1 and 9, a normal line (0.25) beyond.
                    EXPECT_GT(nearest - 0.25, 1.0);
                    // A normal line may point straight at the viewer or straight away, so its full
                    // length counts: vertices have to lie deeper than 1.25 and nearer than 8.75.
                    EXPECT_LT(farthest + 0.25, 9.0);
                }
            }
        }
    }
}

TEST_F(ShapeLabTest, NamesRoundTripAndTheSceneHasNoMesh)
{
    for (int k = 0; k < kLabShapeCount; ++k) {
        LabShape named = LabShape::Scene;
        ASSERT_TRUE(LabShapeNamed(LabShapeName(static_cast<LabShape>(k)), &named));
        EXPECT_EQ(static_cast<int>(named), k);
    }
    // Holds a value that neither failed lookup could have written, to show that the output is left
    // alone when a name is unknown. Names must match exactly, so the capital in "Sphere" is enough
    // to miss.
    LabShape unchanged = LabShape::Box;
    EXPECT_FALSE(LabShapeNamed("cube", &unchanged));
    EXPECT_FALSE(LabShapeNamed("Sphere", &unchanged));
    EXPECT_EQ(unchanged, LabShape::Box);
    EXPECT_FALSE(LabShown());
    // Null is the regular answer while the scene is shown, so a caller has to check LabShown or
    // the pointer before using the mesh.
    EXPECT_EQ(LabMesh(false), nullptr);
    EXPECT_EQ(LabMesh(true), nullptr);
}

// The counts the panel shows, with their formulas, for the meshes the tests
// of the generators hold.
TEST_F(ShapeLabTest, CountsTextGivesTheFormulasAndTheirValues)
{
    // The pairs show what each switch costs. Texturing doubles the seam vertex on each of the
    // sphere's 3 - 1 = 2 inner rings, so 10 becomes 12, and smoothing lets the box's faces share
    // corners, so 24 becomes 8. The index count stays the same in both pairs.
    const struct {
        LabShape shape;
        int counts[3];
        bool smooth, textured;
        long long vertices, indices;
        const char* vertexFormula;
    } cases[] = {
        {LabShape::Sphere, {4, 3, 0}, false, false, 10, 48, "(K-1)S + 2 = (3-1)4 + 2 = 10"},
        {LabShape::Sphere, {4, 3, 0}, false, true, 12, 48, "(K-1)(S+1) + 2 = (3-1)(4+1) + 2 = 12"},
        {LabShape::Box, {1, 0, 0}, false, false, 24, 36, "6(N+1)^2 = 6(1+1)^2 = 24"},
        {LabShape::Box, {1, 0, 0}, true, false, 8, 36, "6N^2 + 2 = 6*1^2 + 2 = 8"},
        {LabShape::Icosphere, {0, 0, 0}, false, false, 12, 60, "10 n^2 + 2, n = 2^L = 1: 12"},
        {LabShape::Icosphere, {1, 0, 0}, false, false, 42, 240, "10 n^2 + 2, n = 2^L = 2: 42"},
        {LabShape::Plane, {4, 3, 0}, false, false, 20, 72, "(S+1)(K+1) = (4+1)(3+1) = 20"},
        {LabShape::Cone, {4, 2, 0}, false, false, 17, 48, "(K + 2)S + 1 = (2 + 2)4 + 1 = 17"},
    };
    for (const auto& c : cases) {
        labState.shape = c.shape;
        // All three slots are overwritten, with 0 for those a shape has no use for. For the
        // icosphere 0 is a real level, the plain 12 vertices.
        std::copy(c.counts, c.counts + 3, labState.counts[static_cast<int>(c.shape)]);
        labState.smoothNormals = c.smooth;
        LabCountsText text;
        DescribeLabCounts(c.textured, text);
        EXPECT_EQ(text.vertices, c.vertices) << c.vertexFormula;
        EXPECT_EQ(text.indices, c.indices) << c.vertexFormula;
        EXPECT_EQ(std::string(text.vertexFormula), c.vertexFormula);
        // The vertex formula is compared in full, but of the index formula just its result is
        // looked for.
        EXPECT_NE(std::string(text.indexFormula).find("= " + std::to_string(c.indices)), std::string::npos)
            << text.indexFormula;
    }
}

// The rule the lab's vertex numbers follow: shown while no two boxes of
// front-facing labels overlap at the start view.
TEST(LabLabelRule, BoxesOverlapOnlyWhenTheyShareArea)
{
    const struct {
        std::vector<LabelBox> boxes;
        bool overlap;
    } cases[] = {
        {{}, false},
        {{{0, 0, 10, 10}}, false},
        {{{0, 0, 10, 10}, {10, 0, 20, 10}}, false},  // touching sides
        {{{0, 0, 10, 10}, {0, 10, 10, 20}}, false},  // touching top and bottom
        {{{0, 0, 10, 10}, {9, 9, 20, 20}}, true},
        {{{50, 0, 60, 10}, {0, 0, 100, 1}, {200, 0, 210, 10}}, true},  // found although not neighbours in x
        {{{0, 0, 10, 10}, {5, 20, 15, 30}, {30, 0, 40, 10}}, false},
    };
    // Each case is copied, so AnyBoxesOverlap is given a vector it may reorder and not an entry of
    // the const table.
    for (auto c : cases) {
        EXPECT_EQ(AnyBoxesOverlap(c.boxes), c.overlap) << c.boxes.size() << " boxes";
    }
}

// The panel font's digits are 7 by 13 pixels: the labels' boxes at that size.
std::vector<LabelBox> FrontBoxesAtStart(int width, int height)
{
    LabVertexArray array;
    // The array has to hold the current labState before the labels are made from it, so a changed
    // count needs a new call of this function.
    array.Update(false);
    std::vector<VertexLabel> labels;
    // The projection reaches LabVertexLabels through this global, as the call itself passes just
    // the view and the window size.
    projMatrix = LabFrustumProjection(width, height);
    LabVertexLabels(array, LabViewMatrixFor(kStartYaw, kStartPitch, kStartDistanceOffset), width, height, labels);
    std::vector<LabelBox> boxes;
    for (const VertexLabel& label : labels) {
        if (label.facesViewer) {
            // Seven pixels a digit and one spare on either side: the number 12 gets 2 * 7 + 2 = 16
            // pixels, 8 to each side of its centre.
            const float w = 7.0f * static_cast<float>(std::to_string(label.number).size()) + 2.0f;
            boxes.push_back({label.x - w / 2, label.y - 6.5f, label.x + w / 2, label.y + 6.5f});
        }
    }
    return boxes;
}

TEST_F(ShapeLabTest, TheSphereAtEightSlicesAndSixStacksKeepsItsLabels)
{
    labState.shape = LabShape::Sphere;
    labState.counts[static_cast<int>(LabShape::Sphere)][0] = 8;
    labState.counts[static_cast<int>(LabShape::Sphere)][1] = 6;
    std::vector<LabelBox> boxes = FrontBoxesAtStart(800, 600);
    // An empty list has no overlap either, so there must be enough labels for the next check to
    // mean something. The sphere has (6 - 1) * 8 + 2 = 42 vertices, of which those facing away are
    // left out.
    EXPECT_GT(boxes.size(), 10u);
    EXPECT_FALSE(AnyBoxesOverlap(boxes));

    // The opposite case: (40 - 1) * 40 + 2 = 1562 vertices in the same window crowd their numbers
    // into each other.
    labState.counts[static_cast<int>(LabShape::Sphere)][0] = 40;
    labState.counts[static_cast<int>(LabShape::Sphere)][1] = 40;
    boxes = FrontBoxesAtStart(800, 600);
    EXPECT_TRUE(AnyBoxesOverlap(boxes));
}

}  // namespace
