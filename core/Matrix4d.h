#pragma once

#include "core/Vector3d.h"

// A 4x4 matrix of doubles stored column by column: entry (row r, column k)
// lives at m[4k + r], so m[12..14] hold the translation of an affine transform.
//
// Every composing operation multiplies on the right (this <- this * X), so a
// modelview is built from the view matrix by appending model transforms
// outermost first; the last one appended is the first applied to a vertex.
// No operation allocates.
class Matrix4d {
public:
    double m[16];

    // The identity.
    Matrix4d();

    Matrix4d& SetIdentity();
    // this <- this * b. `b` must be another object: each row of this matrix is
    // read whole before it is overwritten, so no temporary is needed.
    Matrix4d& Multiply(const Matrix4d& b);
    // this <- this * T(tx, ty, tz); only column 3 changes.
    Matrix4d& Translate(double tx, double ty, double tz);
    // this <- this * diag(sx, sy, sz, 1); columns 0 to 2 are scaled.
    Matrix4d& Scale(double sx, double sy, double sz);
    // this <- this * R(theta, axis), right-handed, theta in radians. The axis
    // need not be of unit length but must not be zero.
    Matrix4d& Rotate(double theta, const Vector3d& axis);

    // Converts the sixteen entries, in storage order, into matrixFloatBuffer
    // and returns it, ready for glUniformMatrix4fv(loc, 1, GL_FALSE, ...).
    float* ToFloats() const;

    double operator()(int row, int col) const { return m[4 * col + row]; }
};

// The one staging buffer for matrix uploads. It holds the last conversion
// only: convert, upload, and only then convert the next matrix.
extern float matrixFloatBuffer[16];
