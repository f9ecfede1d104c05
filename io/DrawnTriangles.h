#pragma once

#include "geom/TriangleOrder.h"
#include "io/SceneMeshes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The triangles the GPU draws from a mesh's indices, wound as drawn: a
// strip's odd-numbered triangles with their first two vertices swapped, as
// GL keeps a strip's winding. Triangles that repeat a vertex (a strip's
// degenerate joins) are left out. The rule is geom/TriangleOrder.h's, which
// the triangle playback follows too.

// Calls visit(a, b, c) for each drawn triangle, in the order drawn.
template <class Visit>
void ForEachDrawnTriangle(const ExportMesh& mesh, Visit&& visit)
{
    const geom::IndexBuffer buffer{mesh.indices.data(), mesh.indices.size(), static_cast<size_t>(mesh.stripLength)};
    geom::ForEachDrawnTriangle(buffer, [&](size_t, geom::WoundTriangle t) { visit(t.a, t.b, t.c); });
}

// How many triangles ForEachDrawnTriangle visits.
size_t DrawnTriangleCount(const ExportMesh& mesh);

// The drawn triangles, three indices each.
std::vector<uint32_t> DrawnTriangles(const ExportMesh& mesh);
