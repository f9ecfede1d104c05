/*
 * Composes transforms in place in double precision, with Translate and Scale updating only the
 * columns they affect and Rotate going through Multiply, then narrows the result to floats in a
 * shared buffer.
 */
#include "core/Matrix4d.h"

#include <cmath>

// NormalMatrix::ToFloats overwrites the first nine entries too, so upload before either conversion
// runs again.
float matrixFloatBuffer[16];

Matrix4d::Matrix4d()
{
    SetIdentity();
}

Matrix4d& Matrix4d::SetIdentity()
{
    for (int i = 0; i < 16; i++) {
        // Indices 0, 5, 10 and 15 are the diagonal.
        m[i] = (i % 5 == 0) ? 1.0 : 0.0;
    }
    return *this;
}

Matrix4d& Matrix4d::Multiply(const Matrix4d& b)
{
    for (int r = 0; r < 4; r++) {
        const double a0 = m[r], a1 = m[4 + r], a2 = m[8 + r], a3 = m[12 + r];
        for (int k = 0; k < 4; k++) {
            const double* bk = b.m + 4 * k;
            m[4 * k + r] = a0 * bk[0] + a1 * bk[1] + a2 * bk[2] + a3 * bk[3];
        }
    }
    return *this;
}

Matrix4d& Matrix4d::Translate(double tx, double ty, double tz)
{
    for (int r = 0; r < 4; r++) {
        m[12 + r] = tx * m[r] + ty * m[4 + r] + tz * m[8 + r] + m[12 + r];
    }
    return *this;
}

Matrix4d& Matrix4d::Scale(double sx, double sy, double sz)
{
    for (int r = 0; r < 4; r++) {
        m[r] *= sx;
        m[4 + r] *= sy;
        m[8 + r] *= sz;
    }
    return *this;
}

Matrix4d& Matrix4d::Rotate(double theta, const Vector3d& axis)
{
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    Vector3d u = axis;
    u.Normalize();
    const double t = 1.0 - c;

    Matrix4d rot;  // identity: the last row and column are already right
    // Rodrigues' formula, which holds for a unit axis: a quarter turn about z gives c = 0, s = 1,
    // t = 1, so m[1] = 1 and m[4] = -1, taking x to y.
    rot.m[0] = c + t * u.x * u.x;
    rot.m[1] = t * u.x * u.y + s * u.z;
    rot.m[2] = t * u.x * u.z - s * u.y;
    rot.m[4] = t * u.x * u.y - s * u.z;
    rot.m[5] = c + t * u.y * u.y;
    rot.m[6] = t * u.y * u.z + s * u.x;
    rot.m[8] = t * u.x * u.z + s * u.y;
    rot.m[9] = t * u.y * u.z - s * u.x;
    rot.m[10] = c + t * u.z * u.z;
    return Multiply(rot);
}

float* Matrix4d::ToFloats() const
{
    for (int i = 0; i < 16; i++) {
        matrixFloatBuffer[i] = static_cast<float>(m[i]);
    }
    return matrixFloatBuffer;
}
