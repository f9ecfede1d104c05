/*
 * Counts and lists a mesh's triangles through one shared walk, so both agree.
 */
#include "io/DrawnTriangles.h"

size_t DrawnTriangleCount(const ExportMesh& mesh)
{
    size_t count = 0;
    ForEachDrawnTriangle(mesh, [&](uint32_t, uint32_t, uint32_t) { count++; });
    return count;
}

std::vector<uint32_t> DrawnTriangles(const ExportMesh& mesh)
{
    std::vector<uint32_t> triangles;
    // A first walk counts the triangles, so the second appends without reallocating.
    triangles.reserve(3 * DrawnTriangleCount(mesh));
    ForEachDrawnTriangle(mesh, [&](uint32_t a, uint32_t b, uint32_t c) { triangles.insert(triangles.end(), {a, b, c}); });
    return triangles;
}
