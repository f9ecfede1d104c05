#include "core/NormalMatrix.h"

NormalMatrix::NormalMatrix(const Matrix4d& modelview)
{
    // The inverse transpose is the cofactor matrix divided by the
    // determinant. With the row and column indices taken cyclically, each
    // 2x2 minor below already carries its cofactor sign.
    for (int r = 0; r < 3; r++) {
        const int r1 = (r + 1) % 3, r2 = (r + 2) % 3;
        for (int k = 0; k < 3; k++) {
            const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
            m[3 * k + r] = modelview(r1, k1) * modelview(r2, k2) - modelview(r1, k2) * modelview(r2, k1);
        }
    }
    const double det = modelview(0, 0) * m[0] + modelview(0, 1) * m[3] + modelview(0, 2) * m[6];
    if (det != 0.0) {
        for (double& v : m) {
            v /= det;
        }
    }
}

float* NormalMatrix::ToFloats() const
{
    for (int i = 0; i < 9; i++) {
        matrixFloatBuffer[i] = static_cast<float>(m[i]);
    }
    return matrixFloatBuffer;
}
