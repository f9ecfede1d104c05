#pragma once

#include "geom/VertexLayout.h"

#include <cstdint>

// The floor: a flat n-by-n grid of square cells spanning -5..5 in x and z at
// y = 0, drawn as n triangle strips.
//
// Vertices, (n + 1)^2, positions only: row i, column j (0..n) is number
// i(n + 1) + j at (x_j, 0, z_i), x_j = (5j - 5(n - j)) / n, z_i likewise.
// Indices, 2n(n + 1): strip i (0..n-1) is the pairs i(n+1)+j, (i+1)(n+1)+j
// for j = 0..n; its first triangle turns counter-clockwise seen from +y.
//
// At n = 2, seen from +y (x to the right, z down the page):
//
//          x = -5   0    5
//   z = -5     0 -- 1 -- 2     strip 0: 0 3 1 4 2 5
//              |  / |  / |
//   z =  0     3 -- 4 -- 5     strip 1: 3 6 4 7 5 8
//              |  / |  / |
//   z =  5     6 -- 7 -- 8     each strip's triangles: (0 3 1), (1 3 4), ...

constexpr geom::VertexLayout kFloorLayout = geom::LayoutOf(false, false);

inline int FloorVertexCount(int n) { return (n + 1) * (n + 1); }
inline int FloorIndexCount(int n) { return 2 * n * (n + 1); }
// Each strip's 2(n + 1) indices make 2n triangles.
inline int FloorTriangleCount(int n) { return 2 * n * n; }

// Writes the mesh for resolution n >= 1 into arrays of FloorVertexCount(n)*3
// floats and FloorIndexCount(n) indices. No GL, no allocation.
void GenerateFloor(int n, float* vertices, uint32_t* indices);
