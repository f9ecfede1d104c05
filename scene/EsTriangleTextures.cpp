#include "scene/EsTriangleTextures.h"

#include "geom/TriangleOrder.h"
#include "scene/EsShaderBlocks.h"

#include <algorithm>
#include <vector>

namespace {

GLuint textures[kSceneMeshCount] = {};
int triangleCounts[kSceneMeshCount] = {};
std::vector<uint32_t> positions[kSceneMeshCount];  // each drawn triangle's first index, for the playback
std::vector<float> staging;  // kept: a refill of the same size allocates nothing

}  // namespace

void UploadEsTriangleTexture(SceneMesh which, const MeshArrays& mesh)
{
    const int m = static_cast<int>(which);
    positions[m] = mesh.trianglePositions;
    const geom::IndexBuffer buffer = mesh.Buffer();
    const size_t triangles = mesh.trianglePositions.size();
    triangleCounts[m] = static_cast<int>(triangles);
    if (triangles == 0) {
        return;
    }
    const size_t texels = 6 * triangles;
    const size_t rows = (texels + kEsCornerRowTexels - 1) / kEsCornerRowTexels;
    staging.assign(rows * kEsCornerRowTexels * 4, 0.0f);
    float* out = staging.data();
    const int normalAt = mesh.layout.normalAt;
    for (const uint32_t position : mesh.trianglePositions) {
        const geom::WoundTriangle t = geom::TriangleAt(buffer, position);
        for (const uint32_t v : {t.a, t.b, t.c}) {
            const float* vertex = mesh.Vertex(v);
            out[0] = vertex[0];
            out[1] = vertex[1];
            out[2] = vertex[2];
            out[4] = normalAt >= 0 ? vertex[normalAt] : 0.0f;
            out[5] = normalAt >= 0 ? vertex[normalAt + 1] : 1.0f;
            out[6] = normalAt >= 0 ? vertex[normalAt + 2] : 0.0f;
            out += 8;
        }
    }
    if (textures[m] == 0) {
        glGenTextures(1, &textures[m]);
    }
    glBindTexture(GL_TEXTURE_2D, textures[m]);
    // Float textures are not filtered on ES; without mipmaps only these
    // filters make the texture complete, which texelFetch needs too.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kEsCornerRowTexels, static_cast<GLsizei>(rows), 0, GL_RGBA, GL_FLOAT,
                 staging.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}

GLuint EsTriangleTexture(SceneMesh mesh)
{
    return textures[static_cast<int>(mesh)];
}

int EsTrianglesToDraw(SceneMesh mesh)
{
    const int m = static_cast<int>(mesh);
    if (!drawLimits.limited) {
        return triangleCounts[m];
    }
    // A triangle is drawn when its three indices lie before the end.
    const size_t end = drawLimits.end[m];
    if (end < 3) {
        return 0;
    }
    const std::vector<uint32_t>& drawn = positions[m];
    const auto last = std::upper_bound(drawn.begin(), drawn.end(), static_cast<uint32_t>(end - 3));
    return static_cast<int>(std::min<std::ptrdiff_t>(last - drawn.begin(), triangleCounts[m]));
}

void ReleaseEsTriangleTextures()
{
    for (GLuint& texture : textures) {
        if (texture != 0) {
            glDeleteTextures(1, &texture);
            texture = 0;
        }
    }
    for (int m = 0; m < kSceneMeshCount; m++) {
        triangleCounts[m] = 0;
        positions[m].clear();
    }
}
