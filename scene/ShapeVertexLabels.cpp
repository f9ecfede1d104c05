/*
 * Computes where vertex numbers appear on screen, without GL. The two Update methods copy the
 * shapes' vertices into plain arrays and skip the work while their keys are unchanged; the label
 * functions then project those arrays with the modelviews used for drawing. Update must therefore
 * run before the labels are made, or they describe an earlier mesh. AnyBoxesOverlap works
 * separately, on boxes its caller has laid out.
 */
#include "scene/ShapeVertexLabels.h"

#include "core/NormalMatrix.h"
#include "scene/AppState.h"
#include "scene/SceneDraw.h"
#include "scene/SceneObjects.h"
#include "scene/ShapeLab.h"

#include <algorithm>
#include <cstring>

namespace {

// Filled as SetupBuffers(0, 2, textured ? 3 : -1) fills the buffers.
void Fill(const GlGeomBase& shape, bool textured, LabelledMesh& mesh)
{
    // Position and normal take 6 floats; texture coordinates add 2.
    mesh.stride = textured ? 8 : 6;
    const int64_t count = textured ? shape.NumVerticesTextured() : shape.NumVerticesPlain();
    mesh.vertices.assign(static_cast<size_t>(count) * mesh.stride, 0.0f);
    // FillBuffers writes indices too; they are dropped on return.
    std::vector<uint32_t> indices(static_cast<size_t>(shape.NumIndices()));
    shape.FillBuffers(mesh.vertices.data(), indices.data(), 0, 3, textured ? 6 : -1, mesh.stride);
}

}  // namespace

bool ShapeVertexArrays::Update(bool textured)
{
    const int counts[7] = {sphereShape.sliceCount,   sphereShape.stackCount, cylinderShape.sliceCount,
                           cylinderShape.stackCount, cylinderShape.ringCount, torusShape.sideCount,
                           torusShape.ringCount};
    bool same = filled_ && textured == textured_;
    // Runs through all seven counts even after a mismatch, so that the whole key is stored for the
    // next call.
    for (int k = 0; k < 7; k++) {
        same = same && counts[k] == counts_[k];
        counts_[k] = counts[k];
    }
    if (same) {
        return false;
    }
    Fill(sphereShape, textured, sphere_);
    Fill(cylinderShape, textured, cylinder_);
    Fill(torusShape, textured, torus_);
    filled_ = true;
    textured_ = textured;
    return true;
}

void ProjectVertexLabels(const LabelledMesh& mesh, const Matrix4d& modelview, const Matrix4d& projection,
                         int width, int height, std::vector<VertexLabel>& out)
{
    const Matrix4d& m = modelview;
    const Matrix4d& p = projection;
    // The inverse transpose keeps normals perpendicular to the surface under unequal scaling,
    // where the modelview itself would tilt them.
    const NormalMatrix normals(modelview);
    const int count = mesh.VertexCount();
    for (int v = 0; v < count; v++) {
        const float* vertex = &mesh.vertices[static_cast<size_t>(v) * mesh.stride];
        double eye[4], clip[4];
        for (int r = 0; r < 4; r++) {
            eye[r] = m(r, 0) * vertex[0] + m(r, 1) * vertex[1] + m(r, 2) * vertex[2] + m(r, 3);
        }
        for (int r = 0; r < 4; r++) {
            clip[r] = p(r, 0) * eye[0] + p(r, 1) * eye[1] + p(r, 2) * eye[2] + p(r, 3) * eye[3];
        }
        // At w = 0 the division fails, and below it a point behind the eye would be mirrored into
        // view. Skipped vertices still use up their number, so labels keep matching the buffer.
        if (clip[3] <= 0.0) {
            continue;
        }
        double facing = 0.0;  // normal . (eye - vertex), the eye at the origin
        for (int r = 0; r < 3; r++) {
            const double n = normals(r, 0) * vertex[3] + normals(r, 1) * vertex[4] + normals(r, 2) * vertex[5];
            // Subtracts because the vector from the vertex to the eye is -eye: a normal of (0, 0,
            // 1) at eye z = -5 gives 5, facing the viewer.
            facing -= n * eye[r];
        }
        VertexLabel label;
        label.x = static_cast<float>((clip[0] / clip[3] + 1.0) * 0.5 * width);
        // Flips y, since clip space points up and the labels count down from the top: 1 maps to 0
        // and -1 to height.
        label.y = static_cast<float>((1.0 - clip[1] / clip[3]) * 0.5 * height);
        label.windowDepth = static_cast<float>((clip[2] / clip[3] + 1.0) * 0.5);
        label.eyeDistance = static_cast<float>(-eye[2]);
        label.number = static_cast<uint32_t>(v);
        label.facesViewer = facing > 0.0;
        out.push_back(label);
    }
}

void SceneVertexLabels(const ShapeVertexArrays& arrays, int width, int height, std::vector<VertexLabel>& out)
{
    out.clear();
    const Matrix4d group = ShapeGroupTransform(viewMatrix);
    // Both bars use the one cylinder mesh, so the same numbers appear on each.
    ProjectVertexLabels(arrays.Cylinder(), BarModelview(group, false), projMatrix, width, height, out);
    ProjectVertexLabels(arrays.Cylinder(), BarModelview(group, true), projMatrix, width, height, out);
    ProjectVertexLabels(arrays.Torus(), RingModelview(group), projMatrix, width, height, out);
    ProjectVertexLabels(arrays.Sphere(), EllipsoidModelview(group, animPhase), projMatrix, width, height, out);
}

bool LabVertexArray::Update(bool textured)
{
    const int shape = static_cast<int>(labState.shape);
    int key[6] = {shape, labState.counts[shape][0], labState.counts[shape][1], labState.counts[shape][2],
                  labState.smoothNormals ? 1 : 0, 0};
    // Copies the float's bits into an int slot, so any change of radius, however small, alters the
    // key.
    std::memcpy(&key[5], &labState.minorRadius, sizeof(float));
    if (filled_ && textured == textured_ && std::equal(key, key + 6, key_)) {
        return false;
    }
    std::copy(key, key + 6, key_);
    const GlGeomBase* shapeMesh = LabMesh(textured);
    if (shapeMesh == nullptr) {
        // The scene has no mesh; clearing the array leaves no labels to project.
        mesh_.vertices.clear();
    } else {
        Fill(*shapeMesh, textured, mesh_);
    }
    filled_ = true;
    textured_ = textured;
    return true;
}

void LabVertexLabels(const LabVertexArray& array, const Matrix4d& view, int width, int height,
                     std::vector<VertexLabel>& out)
{
    out.clear();
    ProjectVertexLabels(array.Mesh(), LabModelview(view, projMatrix), projMatrix, width, height, out);
}

bool AnyBoxesOverlap(std::vector<LabelBox>& boxes)
{
    // Sorting by left edge lets the inner loop stop at the first box starting at or beyond the
    // right edge of box i, as later ones start no further left.
    std::sort(boxes.begin(), boxes.end(), [](const LabelBox& a, const LabelBox& b) { return a.x0 < b.x0; });
    for (size_t i = 0; i < boxes.size(); i++) {
        for (size_t j = i + 1; j < boxes.size() && boxes[j].x0 < boxes[i].x1; j++) {
            // Strict comparisons let boxes touch: heights 0 to 10 and 10 to 20 don't overlap.
            if (boxes[j].y0 < boxes[i].y1 && boxes[i].y0 < boxes[j].y1) {
                return true;
            }
        }
    }
    return false;
}
