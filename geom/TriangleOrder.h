#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The triangles that a draw makes of an index buffer, in the order it draws
// them. A triangle list draws one triangle from each three indices. Strips,
// laid end to end as the floor's and the surface's are, draw one from every
// three consecutive indices of a strip; GL keeps a strip's winding by
// swapping the first two vertices of every second triangle. A triangle that
// repeats a vertex (a strip's degenerate join) covers no pixel: it is not
// counted, so that the playback, the panel and the OBJ export agree.
namespace geom {

struct IndexBuffer {
    const uint32_t* indices = nullptr;
    size_t count = 0;
    size_t stripLength = 0;  // > 0: strips of this many indices end to end; 0: a triangle list
};

// Three vertex numbers, wound as drawn.
struct WoundTriangle {
    uint32_t a, b, c;
};

// The triangle drawn from the three indices starting at `position`.
inline WoundTriangle TriangleAt(const IndexBuffer& buffer, size_t position)
{
    const uint32_t* i = buffer.indices + position;
    const bool swapped = buffer.stripLength > 0 && (position % buffer.stripLength) % 2 == 1;
    return swapped ? WoundTriangle{i[1], i[0], i[2]} : WoundTriangle{i[0], i[1], i[2]};
}

// Calls visit(position, triangle) for every drawn triangle in draw order,
// `position` being where its first index sits in the buffer. Indices past
// the last whole triangle or strip are not drawn.
template <class Visit>
void ForEachDrawnTriangle(const IndexBuffer& buffer, Visit&& visit)
{
    const auto offer = [&](size_t position, uint32_t a, uint32_t b, uint32_t c) {
        if (a != b && b != c && a != c) {
            visit(position, WoundTriangle{a, b, c});
        }
    };
    const uint32_t* i = buffer.indices;
    if (buffer.stripLength == 0) {
        for (size_t k = 0; k + 3 <= buffer.count; k += 3) {
            offer(k, i[k], i[k + 1], i[k + 2]);
        }
        return;
    }
    // As TriangleAt winds them, the parity taken from the loop.
    const size_t length = buffer.stripLength;
    for (size_t start = 0; start + length <= buffer.count; start += length) {
        for (size_t k = start; k + 3 <= start + length; k++) {
            if ((k - start) % 2 == 0) {
                offer(k, i[k], i[k + 1], i[k + 2]);
            } else {
                offer(k, i[k + 1], i[k], i[k + 2]);
            }
        }
    }
}

// The position of every drawn triangle, in draw order, into `out` (its
// contents replaced).
void DrawnTrianglePositions(const IndexBuffer& buffer, std::vector<uint32_t>& out);

// What drawing only the first k drawn triangles takes: the indices before
// `end` (a list draws them as they are; strips draw each strip's part that
// lies before it), and the k-th triangle, which is the last drawn.
struct FirstTriangles {
    size_t end = 0;          // 0 when k is 0
    bool hasLast = false;    // false when k is 0
    WoundTriangle last = {0, 0, 0};
};

// For the buffer whose DrawnTrianglePositions are `positions`, k clamped to
// [0, positions.size()].
FirstTriangles FirstTrianglesOf(const IndexBuffer& buffer, const std::vector<uint32_t>& positions, long long k);

}  // namespace geom
