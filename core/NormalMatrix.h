#pragma once

#include "core/Matrix4d.h"

// The 3x3 matrix that carries normals into eye space: the inverse transpose
// of the modelview's upper-left 3x3. A modelview that scales unevenly (the
// ellipsoid, the bars) would tilt normals away from the surface if it were
// applied to them directly; its inverse transpose keeps them perpendicular.
// Lengths are not kept: the shader renormalises.
//
// Computed in double precision, like every transform, once per object
// rather than for every vertex in a shader, and rounded only for upload.
// No GL.
struct NormalMatrix {
    double m[9];  // column by column: (row r, column k) at m[3k + r]

    // The translation column does not affect normals and is not read. A
    // singular 3x3 (a mesh flattened to a plane) has no inverse: its
    // cofactors are kept unscaled, which still point along the flattened
    // mesh's normal.
    explicit NormalMatrix(const Matrix4d& modelview);

    // Converts the nine entries, in storage order, into the first nine floats
    // of matrixFloatBuffer and returns it, ready for
    // glUniformMatrix3fv(loc, 1, GL_FALSE, ...).
    float* ToFloats() const;

    double operator()(int row, int col) const { return m[3 * col + row]; }
};
