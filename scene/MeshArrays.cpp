/*
 * Fills a MeshArrays on the CPU, either from a shape that writes its own buffers or from a strip
 * generator. Both ways set the layout and size the vectors before raw pointers into them are
 * handed out, then end in FindTriangles, which derives the triangle data from the finished
 * indices.
 */
#include "scene/MeshArrays.h"

#include "geom/GlGeomBase.h"

namespace {

// The drawn triangles and each vertex's first one, from the indices.
void FindTriangles(MeshArrays& mesh)
{
    geom::DrawnTrianglePositions(mesh.Buffer(), mesh.trianglePositions);
    mesh.firstTriangleOf.assign(static_cast<size_t>(mesh.VertexCount()), MeshArrays::kNeverDrawn);
    uint32_t number = 0;
    for (const uint32_t position : mesh.trianglePositions) {
        const geom::WoundTriangle t = geom::TriangleAt(mesh.Buffer(), position);
        for (const uint32_t v : {t.a, t.b, t.c}) {
            // The first triangle to reach a vertex wins: (0,1,2) then (1,2,3) leaves vertices 1
            // and 2 at 0 and gives vertex 3 number 1. An index beyond the vertices is skipped.
            if (v < mesh.firstTriangleOf.size() && mesh.firstTriangleOf[v] == MeshArrays::kNeverDrawn) {
                mesh.firstTriangleOf[v] = number;
            }
        }
        number++;
    }
}

}  // namespace

void FillShapeArrays(const char* name, const GlGeomBase& shape, bool textured, MeshArrays& out)
{
    out.name = name;
    out.layout = geom::LayoutOf(true, textured);
    out.stripLength = 0;
    const std::int64_t vertexCount = textured ? shape.NumVerticesTextured() : shape.NumVerticesPlain();
    out.vertices.resize(static_cast<size_t>(vertexCount) * out.layout.stride);
    out.indices.resize(static_cast<size_t>(shape.NumIndices()));
    shape.FillBuffers(out.vertices.data(), out.indices.data(), 0, out.layout.normalAt, out.layout.texAt,
                      out.layout.stride);
    FindTriangles(out);
}

void FillStripArrays(const char* name, int n, geom::VertexLayout layout, int vertexCount, int indexCount,
                     void (*generate)(int, float*, uint32_t*), MeshArrays& out)
{
    out.name = name;
    out.layout = layout;
    out.vertices.resize(static_cast<size_t>(vertexCount) * layout.stride);
    out.indices.resize(static_cast<size_t>(indexCount));
    generate(n, out.vertices.data(), out.indices.data());
    // Must be set before FindTriangles, which reads it through Buffer(). 40 indices with n = 4
    // make strips of 10; n must not be 0.
    out.stripLength = static_cast<size_t>(indexCount / n);
    FindTriangles(out);
}
