#pragma once

#include <cmath>

// A 3-vector of doubles, used for rotation axes and for the surface normals,
// which are computed in double precision before being rounded to float.
// Inline, so that a generator calling them per vertex keeps its values in
// registers and can hoist the terms that do not change along its loop.
struct Vector3d {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    // a x b, component by component as written, so results are reproducible.
    static Vector3d Cross(const Vector3d& a, const Vector3d& b)
    {
        return Vector3d{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }

    // Scales to unit length: one square root, one reciprocal, three multiplies.
    // A zero vector is a caller error (the result is not finite).
    void Normalize()
    {
        const double invLength = 1.0 / std::sqrt(x * x + y * y + z * z);
        x *= invLength;
        y *= invLength;
        z *= invLength;
    }
};
