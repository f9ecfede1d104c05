#include "scene/EsTriangleTextures.h"

#include "geom/TriangleOrder.h"
#include "scene/EsShaderBlocks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// A directed edge by its ends' positions, bit for bit: a seam's or a cap's
// copies of a vertex meet their neighbours as the drawn pixels do.
using EdgeKey = std::array<uint32_t, 6>;

struct EdgeKeyHash {
    size_t operator()(const EdgeKey& key) const
    {
        size_t hash = 0;
        for (const uint32_t word : key) {
            hash = hash * 1000003u ^ word;
        }
        return hash;
    }
};

EdgeKey KeyOf(const float* from, const float* to)
{
    EdgeKey key;
    std::memcpy(key.data(), from, 3 * sizeof(float));
    std::memcpy(key.data() + 3, to, 3 * sizeof(float));
    return key;
}

GLuint textures[kDrawnMeshCount] = {};
GLuint emptyVao = 0;  // drawing from textures needs no attribute array
int triangleCounts[kDrawnMeshCount] = {};
std::vector<uint32_t> positions[kDrawnMeshCount];  // each drawn triangle's first index, for the playback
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
    // Each directed edge's triangle, by the corner opposite it; the
    // neighbour across an edge holds it the other way round.
    std::unordered_map<EdgeKey, const float*, EdgeKeyHash> opposite;
    opposite.reserve(3 * triangles);
    for (const uint32_t position : mesh.trianglePositions) {
        const geom::WoundTriangle t = geom::TriangleAt(buffer, position);
        const float* corner[3] = {mesh.Vertex(t.a), mesh.Vertex(t.b), mesh.Vertex(t.c)};
        for (int c = 0; c < 3; c++) {
            opposite.emplace(KeyOf(corner[c], corner[(c + 1) % 3]), corner[(c + 2) % 3]);
        }
    }
    const size_t texels = 3 * 3 * triangles;
    const size_t rows = (texels + kEsCornerRowTexels - 1) / kEsCornerRowTexels;
    staging.assign(rows * kEsCornerRowTexels * 4, 0.0f);
    float* out = staging.data();
    const int normalAt = mesh.layout.normalAt;
    for (const uint32_t position : mesh.trianglePositions) {
        const geom::WoundTriangle t = geom::TriangleAt(buffer, position);
        const float* corner[3] = {mesh.Vertex(t.a), mesh.Vertex(t.b), mesh.Vertex(t.c)};
        for (int c = 0; c < 3; c++) {
            const float* vertex = corner[c];
            out[0] = vertex[0];
            out[1] = vertex[1];
            out[2] = vertex[2];
            out[4] = normalAt >= 0 ? vertex[normalAt] : 0.0f;
            out[5] = normalAt >= 0 ? vertex[normalAt + 1] : 1.0f;
            out[6] = normalAt >= 0 ? vertex[normalAt + 2] : 0.0f;
            const auto beyond = opposite.find(KeyOf(corner[(c + 1) % 3], vertex));
            if (beyond != opposite.end()) {
                out[8] = beyond->second[0];
                out[9] = beyond->second[1];
                out[10] = beyond->second[2];
                out[11] = 1.0f;
            }
            out += 12;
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

void DrawFromEsTriangleTexture(SceneMesh mesh, GLenum mode, GLsizei count)
{
    if (emptyVao == 0) {
        glGenVertexArrays(1, &emptyVao);
    }
    GLint boundVao = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundVao);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, EsTriangleTexture(mesh));
    glBindVertexArray(emptyVao);
    glDrawArrays(mode, 0, count);
    glBindVertexArray(static_cast<GLuint>(boundVao));
    glBindTexture(GL_TEXTURE_2D, 0);
}

void ReleaseEsTriangleTextures()
{
    if (emptyVao != 0) {
        glDeleteVertexArrays(1, &emptyVao);
        emptyVao = 0;
    }
    for (GLuint& texture : textures) {
        if (texture != 0) {
            glDeleteTextures(1, &texture);
            texture = 0;
        }
    }
    for (int m = 0; m < kDrawnMeshCount; m++) {
        triangleCounts[m] = 0;
        positions[m].clear();
    }
}
