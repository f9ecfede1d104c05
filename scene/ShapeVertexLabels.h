#pragma once

#include "core/Matrix4d.h"

#include <cstdint>
#include <vector>

// Where the shapes' vertex numbers go on screen: the vertices come from the
// same generators, into plain arrays, as the GPU's buffers get them (the
// textured numbering, seam copies numbered on their own, while the
// texture-coordinate view draws them; the plain one otherwise), and are projected
// with the modelviews the drawing uses. No GL.

// Above this mesh resolution labels run into each other: at 4 the rings of
// the bars' caps put their numbers on top of one another even from the
// nearest distance in a 1280x960 window, so none are drawn (see
// ui/VertexLabels.h).
constexpr int kMaxLabelledResolution = 3;

// One vertex on screen, in framebuffer pixels with the origin at the top
// left (the panel library's coordinates).
struct VertexLabel {
    float x = 0.0f;
    float y = 0.0f;
    float windowDepth = 0.0f;  // 0 near to 1 far, as the depth buffer holds it
    float eyeDistance = 0.0f;  // along the view axis, in scene units
    uint32_t number = 0;       // the generator's vertex number
    bool facesViewer = false;  // its normal turned towards the eye
};

// A mesh's vertices as its buffer holds them: position at 0, normal at 3.
struct LabelledMesh {
    int stride = 6;
    std::vector<float> vertices;

    int VertexCount() const { return static_cast<int>(vertices.size()) / stride; }
};

// The shapes' vertices at their current counts: sphere, cylinder, torus.
// Refilled only when the counts or the layout change, so a frame that keeps
// them allocates nothing.
class ShapeVertexArrays {
public:
    // True when it refilled.
    bool Update(bool textured);
    const LabelledMesh& Sphere() const { return sphere_; }
    const LabelledMesh& Cylinder() const { return cylinder_; }
    const LabelledMesh& Torus() const { return torus_; }

private:
    LabelledMesh sphere_, cylinder_, torus_;
    bool filled_ = false;
    bool textured_ = false;
    int counts_[7] = {};
};

// Projects `mesh` with `modelview` and `projection` onto a framebuffer of
// width x height pixels, one label per vertex numbered as in the buffer,
// appended to `out` (which a caller reserves). A vertex faces the viewer when
// its normal, carried by the inverse transpose of the modelview, points
// towards the eye. Vertices behind the eye are left out.
void ProjectVertexLabels(const LabelledMesh& mesh, const Matrix4d& modelview, const Matrix4d& projection,
                         int width, int height, std::vector<VertexLabel>& out);

// Every label of the scene's shapes as drawn at animPhase with viewMatrix
// and projMatrix: both bars, the ring, then the ellipsoid. `out` is cleared
// first; its capacity is kept.
void SceneVertexLabels(const ShapeVertexArrays& arrays, int width, int height, std::vector<VertexLabel>& out);

// The shape lab's shown shape as its buffer holds it, refilled only when the
// shape, its parameters or the layout change.
class LabVertexArray {
public:
    // True when it refilled. The scene leaves it empty.
    bool Update(bool textured);
    const LabelledMesh& Mesh() const { return mesh_; }

private:
    LabelledMesh mesh_;
    bool filled_ = false;
    bool textured_ = false;
    int key_[6] = {};
};

// Every label of the lab's shape as drawn with `view` and projMatrix; `out`
// is cleared first.
void LabVertexLabels(const LabVertexArray& array, const Matrix4d& view, int width, int height,
                     std::vector<VertexLabel>& out);

// A label's box on screen, in framebuffer pixels.
struct LabelBox {
    float x0, y0, x1, y1;
};

// The lab's rule for its vertex numbers: they are shown while no two boxes
// of labels that face the viewer overlap (sharing more than an edge).
// Reorders `boxes`. Stops at the first overlap.
bool AnyBoxesOverlap(std::vector<LabelBox>& boxes);
