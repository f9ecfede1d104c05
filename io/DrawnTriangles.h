#pragma once

#include "io/SceneMeshes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The triangles the GPU draws from a mesh's indices, wound as drawn: a
// strip's odd-numbered triangles with their first two vertices swapped, as
// GL keeps a strip's winding. Triangles that repeat a vertex (a strip's
// degenerate joins) are left out.

// Calls visit(a, b, c) for each drawn triangle, in the order drawn.
template <class Visit>
void ForEachDrawnTriangle(const ExportMesh& mesh, Visit&& visit)
{
    const auto drawn = [&](uint32_t a, uint32_t b, uint32_t c) {
        if (a != b && b != c && a != c) {
            visit(a, b, c);
        }
    };
    const uint32_t* index = mesh.indices.data();
    const size_t count = mesh.indices.size();
    if (mesh.stripLength == 0) {
        for (size_t k = 0; k + 2 < count; k += 3) {
            drawn(index[k], index[k + 1], index[k + 2]);
        }
        return;
    }
    const size_t length = static_cast<size_t>(mesh.stripLength);
    for (size_t start = 0; start + length <= count; start += length) {
        const uint32_t* strip = index + start;
        for (size_t k = 0; k + 2 < length; k++) {
            if (k % 2 == 0) {
                drawn(strip[k], strip[k + 1], strip[k + 2]);
            } else {
                drawn(strip[k + 1], strip[k], strip[k + 2]);
            }
        }
    }
}

// How many triangles ForEachDrawnTriangle visits.
size_t DrawnTriangleCount(const ExportMesh& mesh);

// The drawn triangles, three indices each.
std::vector<uint32_t> DrawnTriangles(const ExportMesh& mesh);
