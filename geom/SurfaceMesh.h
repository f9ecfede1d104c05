#pragma once

#include "geom/VertexLayout.h"

#include <cstdint>

// The surface of revolution: the profile f(r) = r sin r / (r + 1), for r in
// [0, 9.11062], swept around the y axis; drawn as n triangle strips.
//
// Vertices, n^2 + 1, position and normal each: vertex 0 is the pole (0,0,0)
// with normal (0,1,0); slice i (0..n-1, angle i*2pi/n) and ring j (1..n,
// radius j*9.11062/n) is number 1 + i n + (j - 1).
// Indices, n(2n + 1): strip i is the pole, then for each ring j the pair
// (slice (i+1) mod n, ring j), (slice i, ring j), so the last strip closes
// the surface on slice 0 with no seam. Normals point up (+y).
//
// At n = 3, each slice a row running from the pole out to the rim:
//
//              ring 1   2   3
//   slice 0:   0 -  1 - 2 - 3       strip 0: 0  4 1  5 2  6 3
//   slice 1:   0 -  4 - 5 - 6       strip 1: 0  7 4  8 5  9 6
//   slice 2:   0 -  7 - 8 - 9       strip 2: 0  1 7  2 8  3 9   (back to slice 0)

constexpr geom::VertexLayout kSurfaceLayout = geom::LayoutOf(true, false);

inline int SurfaceVertexCount(int n) { return n * n + 1; }
inline int SurfaceIndexCount(int n) { return n * (2 * n + 1); }
// Each strip's 2n + 1 indices make 2n - 1 triangles.
inline int SurfaceTriangleCount(int n) { return n * (2 * n - 1); }

// Writes the mesh for resolution n >= 1 into arrays of SurfaceVertexCount(n)*6
// floats and SurfaceIndexCount(n) indices. No GL, no allocation.
void GenerateSurface(int n, float* vertices, uint32_t* indices);
