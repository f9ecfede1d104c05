/*
 * Fills the caller's arrays front to back: vertices row by row, then one index strip per row of
 * cells.
 */
#include "geom/FloorMesh.h"

#include "geom/MeshNumerics.h"

namespace {

// x of grid column k, and z of grid row k: (5k - 5(n - k)) / n in float.
float GridLine(int k, int n)
{
    // For n = 4, k = 1 gives (5 - 15) / 4 = -2.5; n must not be 0.
    return (5.0f * static_cast<float>(k) - 5.0f * static_cast<float>(n - k)) / static_cast<float>(n);
}

}  // namespace

void GenerateFloor(int n, float* vertices, uint32_t* indices)
{
    float lines[geom::kTabulatedSteps];
    for (int k = 0; k <= n && k < geom::kTabulatedSteps; k++) {
        lines[k] = GridLine(k, n);
    }
    // Lines past the fixed-size table come from the same formula, so a large n needs no
    // allocation.
    const auto line = [&](int k) { return k < geom::kTabulatedSteps ? lines[k] : GridLine(k, n); };
    for (int i = 0; i <= n; i++) {
        const float z = line(i);
        for (int j = 0; j <= n; j++) {
            *vertices++ = line(j);
            *vertices++ = 0.0f;
            *vertices++ = z;
        }
    }
    const uint32_t w = static_cast<uint32_t>(n) + 1;
    for (uint32_t row = 0; row < w - 1; row++) {
        for (uint32_t k = row * w, end = k + w; k < end; k++) {
            *indices++ = k;
            *indices++ = k + w;
        }
    }
}
