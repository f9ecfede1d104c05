#include "scene/FloorMesh.h"

#include "core/AppState.h"
#include "scene/MeshBuild.h"
#include "scene/SceneObjects.h"


namespace {

// x of grid column k, and z of grid row k: (5k - 5(n - k)) / n in float.
float GridLine(int k, int n)
{
    return (5.0f * static_cast<float>(k) - 5.0f * static_cast<float>(n - k)) / static_cast<float>(n);
}

// Grid lines kept in an array, computed once for all rows; the scene's
// resolutions (at most 80) all fit, larger ones compute the rest per vertex.
constexpr int kTabulatedLines = 256;

}  // namespace

void GenerateFloor(int n, float* vertices, uint32_t* indices)
{
    float lines[kTabulatedLines];
    for (int k = 0; k <= n && k < kTabulatedLines; k++) {
        lines[k] = GridLine(k, n);
    }
    const auto line = [&](int k) { return k < kTabulatedLines ? lines[k] : GridLine(k, n); };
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

void BuildFloorMesh()
{
    const int n = meshResolution;
    BuildIndexedMesh(floorVao, floorVbo, floorEbo, n, 3 * FloorVertexCount(n), FloorIndexCount(n), GenerateFloor);
}
