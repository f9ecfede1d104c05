#pragma once

// A 3-vector of doubles, used for rotation axes and for the surface normals,
// which are computed in double precision before being rounded to float.
struct Vector3d {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    // a x b, component by component as written, so results are reproducible.
    static Vector3d Cross(const Vector3d& a, const Vector3d& b);

    // Scales to unit length: one square root, one reciprocal, three multiplies.
    // A zero vector is a caller error (the result is not finite).
    void Normalize();
};
