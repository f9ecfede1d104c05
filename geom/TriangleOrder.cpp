/*
 * Turns an index buffer's drawn triangles into a list of start positions, then uses that list to
 * cut a draw after its first k triangles.
 */
#include "geom/TriangleOrder.h"

namespace geom {

void DrawnTrianglePositions(const IndexBuffer& buffer, std::vector<uint32_t>& out)
{
    out.clear();
    ForEachDrawnTriangle(buffer, [&](size_t position, WoundTriangle) { out.push_back(static_cast<uint32_t>(position)); });
}

FirstTriangles FirstTrianglesOf(const IndexBuffer& buffer, const std::vector<uint32_t>& positions, long long k)
{
    FirstTriangles first;
    if (k <= 0 || positions.empty()) {
        return first;
    }
    const size_t last = k >= static_cast<long long>(positions.size()) ? positions.size() - 1 : static_cast<size_t>(k - 1);
    // With strips of 7 and five triangles in the first, k = 6 gives position 7, so end is 10.
    first.end = positions[last] + size_t{3};
    first.hasLast = true;
    first.last = TriangleAt(buffer, positions[last]);
    return first;
}

}  // namespace geom
