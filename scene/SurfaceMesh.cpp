/*
 * Generates a round, rippled surface about the y axis, its height at radius r being r sin(r) / (r
 * + 1), with a normal at each vertex. GenerateSurface only fills arrays its caller has sized;
 * BuildSurfaceMesh hands it to BuildIndexedMesh with the counts for the current mesh resolution.
 */
#include "scene/SurfaceMesh.h"

#include "core/AppState.h"
#include "scene/MeshBuild.h"
#include "scene/SceneObjects.h"
#include "core/Vector3d.h"

#include <cmath>

// Vertex 0 is the pole and ring j of ray i is vertex 1 + i * n + (j - 1). The arrays must hold 6 *
// (1 + n * n) floats and n * (2 * n + 1) indices.
void GenerateSurface(int n, float* vertices, uint32_t* indices)
{
    // The pole.
    const float pole[6] = {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    for (float value : pole) {
        *vertices++ = value;
    }

    const float nf = static_cast<float>(n);
    for (int i = 0; i < n; i++) {
        // Angle in single precision, its sine and cosine in double.
        const float theta = static_cast<float>(i) * 6.2831855f / nf;
        const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
        const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
        for (int j = 1; j <= n; j++) {
            const float r = static_cast<float>(j) * 9.11062f / nf;
            const float sinR = static_cast<float>(std::sin(static_cast<double>(r)));
            const float cosR = static_cast<float>(std::cos(static_cast<double>(r)));
            const float r1 = r + 1.0f;
            const float y = (sinR * r) / r1;
            // dy/dr by the quotient rule. Taking the angular tangent first in the cross product
            // below makes the normals point up.
            const float slope = (cosR * r + sinR) / r1 - (sinR * r) / (r1 * r1);

            // Angular tangent x radial tangent; the middle term is c^2 + s^2,
            // computed, not assumed to be 1.
            Vector3d normal = Vector3d::Cross(Vector3d{-s, 0.0, c}, Vector3d{c, slope, s});
            normal.Normalize();

            *vertices++ = r * c;
            *vertices++ = y;
            *vertices++ = r * s;
            *vertices++ = static_cast<float>(normal.x);
            *vertices++ = static_cast<float>(normal.y);
            *vertices++ = static_cast<float>(normal.z);
        }
    }

    const uint32_t un = static_cast<uint32_t>(n);
    for (uint32_t i = 0; i < un; i++) {
        // The last wedge closes onto ray 0, so no seam vertices are needed.
        const uint32_t next = (i + 1 == un) ? 0 : i + 1;
        const uint32_t a = 1 + next * un;
        const uint32_t b = 1 + i * un;
        *indices++ = 0;
        // For n = 2 the wedges are 0, 3, 1, 4, 2 and 0, 1, 3, 2, 4: strip order from the pole
        // outwards.
        for (uint32_t k = 0; k < un; k++) {
            *indices++ = a + k;
            *indices++ = b + k;
        }
    }
}

void BuildSurfaceMesh()
{
    const int n = meshResolution;
    BuildIndexedMesh(surfaceVao, surfaceVbo, surfaceEbo, n, 6 * SurfaceVertexCount(n), SurfaceIndexCount(n),
                     GenerateSurface);
}
