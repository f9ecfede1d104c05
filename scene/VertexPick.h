#pragma once

#include "core/Matrix4d.h"
#include "scene/MeshArrays.h"

#include <cstdint>
#include <vector>

// Picking a vertex under the pointer, on the CPU, from the arrays the GPU
// draws (scene/MeshArrays.h): the vertex whose projection lies nearest the
// pointer, within kPickRadius pixels, among those a viewer sees. A vertex is
// hidden when the segment from the eye to it crosses a drawn triangle (one
// of the first `drawnTriangles`, and with culling on only the front-facing
// ones): every drawn triangle counts as opaque, in wireframe too. A vertex
// that no drawn triangle has as a corner is not picked. No GL, and no
// read-back.

// A few pixels: the pointer need not hit the vertex's own pixel.
constexpr double kPickRadius = 6.0;

// One mesh as drawn: its arrays, its modelview, and how many of its drawn
// triangles are drawn (its first ones; TriangleCount() when all).
struct PickTarget {
    const MeshArrays* mesh = nullptr;
    Matrix4d modelview;
    long long drawnTriangles = 0;
};

struct PickedVertex {
    bool found = false;
    int target = -1;      // index into the targets given
    uint32_t vertex = 0;  // the vertex number in the target's mesh
    float x = 0.0f, y = 0.0f;  // where it lies, in the pick's pixels
};

// Holds the pick's working arrays, so that picks allocate nothing once
// Reserve has sized them for the meshes.
class VertexPicker {
public:
    // Room for targets of `vertices` vertices and `triangles` triangles in
    // all. Picks beyond it grow the arrays.
    void Reserve(size_t vertices, size_t triangles);

    // The pick at pixel (x, y) of a width x height framebuffer, from the top
    // left, as the targets are drawn with `projection`.
    PickedVertex Pick(const PickTarget* targets, int targetCount, const Matrix4d& projection, int width, int height,
                      double x, double y, bool cullBackFaces);

private:
    // Pixels from the top left; both NaN for a point not before the eye.
    struct Projected {
        float x, y;
    };
    // A target's matrices in float, row by row: the modelview (three rows)
    // for the eye-space test, projection times modelview for the pixels.
    struct Rows {
        float modelview[12];
        float clip[16];
    };
    struct Candidate {
        int target;
        uint32_t vertex;
        Projected at;
        float distance2;  // squared pixels from the pointer
        float depth;      // clip w: the distance along the view axis
    };
    struct Occluder {
        int target;
        uint32_t a, b, c;
        Projected pa, pb, pc;
    };
    Projected PixelOfVertex(int target, uint32_t v, const PickTarget* targets) const;
    bool Hidden(const Candidate& candidate, const PickTarget* targets) const;

    int width_ = 0, height_ = 0;
    // For each vertex, on which sides of the square around the pointer it
    // lies (a bit per side; 0 inside, and 0 behind the eye, where it cannot
    // rule a triangle out), each target's from its start in firstCode_.
    std::vector<uint8_t> codes_;
    std::vector<size_t> firstCode_;
    std::vector<Rows> rows_;
    std::vector<Candidate> candidates_;
    std::vector<Occluder> occluders_;
};

// Where `point` of a mesh drawn with `modelview` and `projection` lies on a
// width x height framebuffer, in pixels from the top left; false when it
// lies behind the eye.
bool PixelOf(const Matrix4d& modelview, const Matrix4d& projection, int width, int height, const float* point,
             float* x, float* y);
