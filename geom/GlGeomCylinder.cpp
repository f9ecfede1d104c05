#include "geom/GlGeomCylinder.h"

#include "geom/MeshCount.h"
#include "geom/MeshNumerics.h"
#include "geom/MeshWriter.h"

#include <algorithm>

namespace {

// What a side vertex needs of its height step k: the same in every column.
struct Height {
    float y;  // (k / K) + (k / K) - 1
    float t;  // k / K
};

Height HeightAt(int k, int K)
{
    const float t = geom::Fraction(k, K);
    return {(t + t) - 1.0f, t};
}

}  // namespace

GlGeomCylinder::GlGeomCylinder(int slices, int stacks, int rings)
    : sliceCount(slices), stackCount(stacks), ringCount(rings)
{
}

// 1 stack suffices: one band of the side already spans the rims, and one
// ring makes each cap a fan around its centre.
void GlGeomCylinder::Remesh(int slices, int stacks, int rings)
{
    sliceCount = std::clamp(slices, 3, 255);
    stackCount = std::clamp(stacks, 1, 255);
    ringCount = std::clamp(rings, 1, 255);
}

GlGeomBase::Parameters GlGeomCylinder::CurrentParameters() const
{
    return {sliceCount, stackCount, ringCount, 0.0f};
}

std::int64_t GlGeomCylinder::NumIndices() const
{
    return geom::CountProduct(6 * (std::int64_t{stackCount} + 2 * std::int64_t{ringCount}) - 6,
                              sliceCount);
}

std::int64_t GlGeomCylinder::NumVerticesTextured() const
{
    return geom::CountProduct(std::int64_t{stackCount} + 1, std::int64_t{sliceCount} + 1) +
           2 * (geom::CountProduct(ringCount, sliceCount) + 1);
}

std::int64_t GlGeomCylinder::NumVerticesPlain() const
{
    return geom::CountProduct(std::int64_t{stackCount} + 2 * std::int64_t{ringCount} + 1,
                              sliceCount) +
           2;
}

// Vertex numbering, with S slices, K stacks and R rings:
//   0                                    bottom centre
//   B(i, r) = R i + r                    bottom cap, boundary i (0 .. S-1), ring r (1 .. R)
//   T0 = R S + 1                         top centre
//   T(i, r) = R S + 1 + R i + r          top cap
//   W(c, k) = 2 R S + 2 + (K+1) c + k    side, column c, height step k (0 .. K)
// Side columns c = 0 .. S-1 plain, 0 .. S textured (column S copies column 0
// with s = 1); the caps have no seam copies. Vertices: (K + 2R + 1) S + 2
// plain, (K+1)(S+1) + 2(R S + 1) textured. theta(i) = ((i mod S) 2pi) / S.
//
// Triangles, in three blocks, each over slices i with next boundary n:
//   bottom cap (n = (i+1) mod S): (0, B(n,1), B(i,1)); for r = 1 .. R-1
//     (B(i,r), B(n,r), B(n,r+1)), (B(i,r), B(n,r+1), B(i,r+1));
//   top cap (same n): (T0, T(i,1), T(n,1)); for r = 1 .. R-1
//     (T(n,r), T(i,r), T(i,r+1)), (T(n,r), T(i,r+1), T(n,r+1));
//   side (n = i+1 textured, (i+1) mod S plain): for k = 0 .. K-1
//     (W(n,k), W(i,k+1), W(i,k)), (W(n,k), W(n,k+1), W(i,k+1)).
// Indices: (6(K + 2R) - 6) S.
//
// At S = 4, K = 1, R = 1 (plain): each cap a fan around its centre, the side
// unrolled around the axis, W(c, k) = 10 + 2c + k:
//
//   top cap       5, rim 6 7 8 9         T(i, 1) = 6 + i
//   side   k = 1  11 -- 13 -- 15 -- 17 -- 11
//                   | \   | \   | \   | \   |
//          k = 0  10 -- 12 -- 14 -- 16 -- 10
//             c =  0     1     2     3    (0)
//   bottom cap    0, rim 1 2 3 4         B(i, 1) = 1 + i
void GlGeomCylinder::FillBuffers(float* vertexData, uint32_t* indexData, int posOffset,
                                 int normalOffset, int texOffset, int stride) const
{
    const int S = sliceCount;
    const int K = stackCount;
    const int R = ringCount;
    if (S < 1 || K < 1 || R < 1) {
        return;  // no mesh; the vertex and index counts are not meaningful
    }
    const int T0 = R * S + 1;
    const auto B = [R](int i, int r) { return R * i + r; };
    const auto T = [R, T0](int i, int r) { return T0 + R * i + r; };
    const auto W = [K, T0](int c, int k) { return 2 * T0 + (K + 1) * c + k; };

    // A ring's fraction and a height's values are the same in every column,
    // so they are worked out once, into small tables, before the columns are
    // written. WithVertexWriter hands the writing code a writer for this
    // buffer's layout, known when the code is compiled, so that a vertex is
    // a few plain stores. Neither changes a value; both are for speed.
    const bool textured = texOffset >= 0;
    geom::WithVertexWriter(vertexData, posOffset, normalOffset, texOffset, stride, [=](const auto& out) {
        float ringFraction[geom::kTabulatedSteps];
        for (int r = 1; r <= R && r < geom::kTabulatedSteps; ++r) {
            ringFraction[r] = geom::Fraction(r, R);
        }
        Height heights[geom::kTabulatedSteps];
        for (int k = 0; k <= K && k < geom::kTabulatedSteps; ++k) {
            heights[k] = HeightAt(k, K);
        }

        // Each cap's disc is mapped onto the unit square by its x and z; the
        // bottom's s is mirrored so that both caps show a texture unmirrored
        // from outside. Positions at angle theta are
        // (-d sin theta, y, -d cos theta), as on the sphere.
        out.Put(0, {0.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 0.5f, 0.5f);
        out.Put(T0, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.5f, 0.5f);
        const int columns = textured ? S + 1 : S;
        for (int i = 0; i < columns; ++i) {
            const geom::SinCos theta = geom::SinCosOf(geom::ColumnAngle(i, S));
            if (i < S) {
                for (int r = 1; r <= R; ++r) {
                    const float f = r < geom::kTabulatedSteps ? ringFraction[r] : geom::Fraction(r, R);
                    const float x = f * -theta.s;
                    const float z = f * -theta.c;
                    const float u = (x + 1.0f) * 0.5f;
                    const float v = (1.0f - z) * 0.5f;
                    out.Put(B(i, r), {x, -1.0f, z}, {0.0f, -1.0f, 0.0f}, 1.0f - u, v);
                    out.Put(T(i, r), {x, 1.0f, z}, {0.0f, 1.0f, 0.0f}, u, v);
                }
            }
            const float s = geom::Fraction(i, S);
            for (int k = 0; k <= K; ++k) {
                const Height h = k < geom::kTabulatedSteps ? heights[k] : HeightAt(k, K);
                out.Put(W(i, k), {-theta.s, h.y, -theta.c}, {-theta.s, 0.0f, -theta.c}, s, h.t);
            }
        }
    });

    geom::TriangleWriter triangles(indexData);
    for (int i = 0; i < S; ++i) {
        const int n = (i + 1) % S;
        triangles.Put(0, B(n, 1), B(i, 1));
        // r = 1 .. R-1: (B(i,r), B(n,r), B(n,r+1)), (B(i,r), B(n,r+1), B(i,r+1))
        triangles.PutQuads(R - 1, {B(i, 1), B(n, 1), B(n, 2)}, {B(i, 1), B(n, 2), B(i, 2)});
    }
    for (int i = 0; i < S; ++i) {
        const int n = (i + 1) % S;
        triangles.Put(T0, T(i, 1), T(n, 1));
        // r = 1 .. R-1: (T(n,r), T(i,r), T(i,r+1)), (T(n,r), T(i,r+1), T(n,r+1))
        triangles.PutQuads(R - 1, {T(n, 1), T(i, 1), T(i, 2)}, {T(n, 1), T(i, 2), T(n, 2)});
    }
    for (int i = 0; i < S; ++i) {
        const int n = textured ? i + 1 : (i + 1) % S;
        // k = 0 .. K-1: (W(n,k), W(i,k+1), W(i,k)), (W(n,k), W(n,k+1), W(i,k+1))
        triangles.PutQuads(K, {W(n, 0), W(i, 1), W(i, 0)}, {W(n, 0), W(n, 1), W(i, 1)});
    }
}
