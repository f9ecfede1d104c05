#include "scene/FloorMesh.h"

#include "core/AppState.h"
#include "scene/MeshBuild.h"
#include "scene/SceneObjects.h"


void GenerateFloor(int n, float* vertices, uint32_t* indices)
{
    const float nf = static_cast<float>(n);
    for (int i = 0; i <= n; i++) {
        const float z = (5.0f * static_cast<float>(i) - 5.0f * static_cast<float>(n - i)) / nf;
        for (int j = 0; j <= n; j++) {
            *vertices++ = (5.0f * static_cast<float>(j) - 5.0f * static_cast<float>(n - j)) / nf;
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

void BuildFloorMesh()
{
    const int n = meshResolution;
    BuildIndexedMesh(floorVao, floorVbo, floorEbo, n, 3 * FloorVertexCount(n), FloorIndexCount(n), GenerateFloor);
}
