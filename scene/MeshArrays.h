#pragma once

#include "geom/TriangleOrder.h"
#include "geom/VertexLayout.h"

#include <cstdint>
#include <vector>

class GlGeomBase;

// One mesh as its GL buffers hold it, kept on the CPU from the same
// generators, for the triangle playback and the vertex inspector: the
// vertices interleaved in their layout, the indices, and the triangles drawn
// from them (geom/TriangleOrder.h). No GL.
struct MeshArrays {
    const char* name = "";  // as the export names it: floor, surface, sphere, cylinder, torus
    geom::VertexLayout layout = geom::LayoutOf(false, false);
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    size_t stripLength = 0;                  // > 0: strips of this many indices; 0: a triangle list
    std::vector<uint32_t> trianglePositions;  // each drawn triangle's first index, in draw order
    // For each vertex, the number (from 0) of the first drawn triangle that
    // has it as a corner; kNeverDrawn when none has.
    std::vector<uint32_t> firstTriangleOf;
    static constexpr uint32_t kNeverDrawn = UINT32_MAX;

    geom::IndexBuffer Buffer() const { return {indices.data(), indices.size(), stripLength}; }
    int VertexCount() const { return static_cast<int>(vertices.size() / static_cast<size_t>(layout.stride)); }
    long long TriangleCount() const { return static_cast<long long>(trianglePositions.size()); }
    const float* Vertex(uint32_t v) const { return vertices.data() + static_cast<size_t>(v) * layout.stride; }
};

// A shape filled as SetupBuffers fills its buffers (position and normal, and
// texture coordinates with the seam copies when `textured`).
void FillShapeArrays(const char* name, const GlGeomBase& shape, bool textured, MeshArrays& out);

// A mesh drawn as n strips, made by `generate` (geom/FloorMesh.h,
// geom/SurfaceMesh.h).
void FillStripArrays(const char* name, int n, geom::VertexLayout layout, int vertexCount, int indexCount,
                     void (*generate)(int, float*, uint32_t*), MeshArrays& out);
