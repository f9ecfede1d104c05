#include "geom/GlGeomPlane.h"

#include "geom/MeshCount.h"
#include "geom/MeshNumerics.h"
#include "geom/MeshWriter.h"

#include <algorithm>

GlGeomPlane::GlGeomPlane(int slices, int stacks) : sliceCount(slices), stackCount(stacks) {}

void GlGeomPlane::Remesh(int slices, int stacks)
{
    sliceCount = std::clamp(slices, 1, 255);
    stackCount = std::clamp(stacks, 1, 255);
}

GlGeomBase::Parameters GlGeomPlane::CurrentParameters() const
{
    return {sliceCount, stackCount, 0, 0.0f};
}

std::int64_t GlGeomPlane::NumIndices() const
{
    return geom::CountProduct(std::int64_t{6} * sliceCount, stackCount);
}

std::int64_t GlGeomPlane::NumVerticesTextured() const
{
    return NumVerticesPlain();
}

std::int64_t GlGeomPlane::NumVerticesPlain() const
{
    return geom::CountProduct(std::int64_t{sliceCount} + 1, std::int64_t{stackCount} + 1);
}

// Vertex numbering, with S slices and K stacks: V(i, k) = k (S+1) + i for
// column i = 0 .. S at x = 2i/S - 1 and row k = 0 .. K at z = 1 - 2k/K, with
// (s, t) = (i/S, k/K). Rows run away from a viewer on +z, so that a texture
// stands upright seen from the front and above. Vertices (S+1)(K+1), with or
// without texture coordinates; every normal is +y.
//
// Triangles, per square (i, k), i < S, k < K:
// (V(i,k), V(i+1,k), V(i+1,k+1)), (V(i,k), V(i+1,k+1), V(i,k+1)),
// counter-clockwise seen from above. Indices 6 S K.
//
// At S = 4, K = 3, seen from above with +z at the bottom:
//
//   k = 3  15 -- 16 -- 17 -- 18 -- 19     z = -1, t = 1
//           |  /  |  /  |  /  |  /  |
//   k = 2  10 -- 11 -- 12 -- 13 -- 14
//           |  /  |  /  |  /  |  /  |
//   k = 1   5 --- 6 --- 7 --- 8 --- 9
//           |  /  |  /  |  /  |  /  |
//   k = 0   0 --- 1 --- 2 --- 3 --- 4     z = 1, t = 0
//      i =  0     1     2     3     4
void GlGeomPlane::FillBuffers(float* vertexData, uint32_t* indexData, int posOffset,
                              int normalOffset, int texOffset, int stride) const
{
    const int S = sliceCount;
    const int K = stackCount;
    if (S < 1 || K < 1) {
        return;  // no mesh; the vertex and index counts are not meaningful
    }
    const auto V = [S](int i, int k) { return k * (S + 1) + i; };

    geom::WithVertexWriter(vertexData, posOffset, normalOffset, texOffset, stride, [=](const auto& out) {
        float column[geom::kTabulatedSteps];
        for (int i = 0; i <= S && i < geom::kTabulatedSteps; ++i) {
            column[i] = geom::Fraction(i, S);
        }
        for (int k = 0; k <= K; ++k) {
            const float t = geom::Fraction(k, K);
            const float z = 1.0f - (t + t);
            const auto put = [&](int i, float s) {
                out.Put(V(i, k), {(s + s) - 1.0f, 0.0f, z}, {0.0f, 1.0f, 0.0f}, s, t);
            };
            // The tabulated columns in a loop of their own, as the sphere's stacks.
            int i = 0;
            for (; i <= S && i < geom::kTabulatedSteps; ++i) {
                put(i, column[i]);
            }
            for (; i <= S; ++i) {
                put(i, geom::Fraction(i, S));
            }
        }
    });

    geom::TriangleWriter triangles(indexData);
    for (int k = 0; k < K; ++k) {
        // i = 0 .. S-1: (V(i,k), V(i+1,k), V(i+1,k+1)), (V(i,k), V(i+1,k+1), V(i,k+1))
        triangles.PutQuads(S, {V(0, k), V(1, k), V(1, k + 1)}, {V(0, k), V(1, k + 1), V(0, k + 1)});
    }
}
