/*
 * Double-precision cross product and in-place scaling to unit length; Cross leaves its result
 * unscaled, so callers needing a unit vector call Normalize.
 */
#include "core/Vector3d.h"

#include <cmath>

Vector3d Vector3d::Cross(const Vector3d& a, const Vector3d& b)
{
    return Vector3d{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

void Vector3d::Normalize()
{
    const double invLength = 1.0 / std::sqrt(x * x + y * y + z * z);
    x *= invLength;
    y *= invLength;
    z *= invLength;
}
