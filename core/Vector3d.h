#pragma once

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

    // a.Normalize() and b.Normalize(), bit for bit. With SSE2 both square
    // roots and both reciprocals are taken by one packed instruction each,
    // which rounds every lane exactly as the single ones do: for loops bound
    // by them (the surface of revolution).
    static void NormalizePair(Vector3d& a, Vector3d& b)
    {
#if defined(__SSE2__)
        const __m128d lengthSquared = _mm_set_pd(b.x * b.x + b.y * b.y + b.z * b.z,
                                                 a.x * a.x + a.y * a.y + a.z * a.z);
        double invLength[2];
        _mm_storeu_pd(invLength, _mm_div_pd(_mm_set1_pd(1.0), _mm_sqrt_pd(lengthSquared)));
        a.x *= invLength[0];
        a.y *= invLength[0];
        a.z *= invLength[0];
        b.x *= invLength[1];
        b.y *= invLength[1];
        b.z *= invLength[1];
#else
        a.Normalize();
        b.Normalize();
#endif
    }
};
