#include "geom/GlGeomCone.h"

#include "geom/MeshCount.h"
#include "geom/MeshNumerics.h"
#include "geom/MeshWriter.h"

#include <algorithm>

namespace {

// The side's normal leans up from the radial direction by the slope of a
// cone of radius 1 and height 2: (2 radial, 1) / sqrt 5.
constexpr float kRadialPart = 0.89442719f;  // 2 / sqrt 5
constexpr float kUpPart = 0.44721360f;      // 1 / sqrt 5

// What a side vertex needs of its height step k: the same in every column.
struct Height {
    float d;  // distance from the axis: 1 - k / K
    float y;  // (k / K) + (k / K) - 1
    float t;  // k / K
};

Height HeightAt(int k, int K)
{
    const float t = geom::Fraction(k, K);
    return {1.0f - t, (t + t) - 1.0f, t};
}

}  // namespace

GlGeomCone::GlGeomCone(int slices, int stacks) : sliceCount(slices), stackCount(stacks) {}

// 1 stack suffices: one band already runs from the rim to the apex.
void GlGeomCone::Remesh(int slices, int stacks)
{
    sliceCount = std::clamp(slices, 3, 255);
    stackCount = std::clamp(stacks, 1, 255);
}

GlGeomBase::Parameters GlGeomCone::CurrentParameters() const
{
    return {sliceCount, stackCount, 0, 0.0f};
}

std::int64_t GlGeomCone::NumIndices() const
{
    return geom::CountProduct(std::int64_t{6} * stackCount, sliceCount);
}

std::int64_t GlGeomCone::NumVerticesTextured() const
{
    return geom::CountProduct(stackCount, std::int64_t{sliceCount} + 1) +
           2 * std::int64_t{sliceCount} + 1;
}

std::int64_t GlGeomCone::NumVerticesPlain() const
{
    return geom::CountProduct(std::int64_t{stackCount} + 2, sliceCount) + 1;
}

// Vertex numbering, with S slices and K stacks:
//   0                        base centre
//   B(i) = 1 + i             base rim, boundary i (0 .. S-1)
//   A(i) = 1 + S + i         apex copy of slice i (0 .. S-1)
//   W(c, k) = 1 + 2S + K c + k   side, column c, height step k (0 .. K-1)
// Side columns c = 0 .. S-1 plain, 0 .. S textured (column S copies column 0
// with s = 1); base and apex have no seam copies. Vertices: (K + 2) S + 1
// plain, K (S+1) + 2S + 1 textured. theta(i) = ((i mod S) 2pi) / S, as on
// the cylinder; height step k is at y = 2k/K - 1, radius 1 - k/K.
//
// Why the apex is copied per slice: every slice meets at the apex at its own
// slope, so no one normal there is right for all of them. A single shared
// apex would need one normal, straight up, and the lit side would blur into
// a bright point at the tip. Each copy carries the side's normal at its
// slice's middle angle, theta(i) + pi/S, and s at the slice's middle.
//
// Triangles, over slices i with next column n = i + 1 (textured) or
// (i + 1) mod S (plain; the base always (i + 1) mod S):
//   base: (0, B(n), B(i));
//   side: for k = 0 .. K-2 (W(n,k), W(i,k+1), W(i,k)), (W(n,k), W(n,k+1), W(i,k+1));
//   apex: (W(n,K-1), A(i), W(i,K-1)).
// Indices: 3S + 6(K-1)S + 3S = 6 K S.
//
// At S = 4, K = 2 (plain), W(c, k) = 9 + 2c + k, the side unrolled:
//
//   apex  k = 2    5     6     7     8          A(i) = 5 + i
//                /  \  /  \  /  \  /  \      (W(n,1), A(i), W(i,1))
//         k = 1  10 -- 12 -- 14 -- 16 -- 10
//                 | \   | \   | \   | \   |
//         k = 0   9 -- 11 -- 13 -- 15 --  9
//            c =  0     1     2     3    (0)
//   base          0, rim 1 2 3 4             B(i) = 1 + i
void GlGeomCone::FillBuffers(float* vertexData, uint32_t* indexData, int posOffset,
                             int normalOffset, int texOffset, int stride) const
{
    const int S = sliceCount;
    const int K = stackCount;
    if (S < 1 || K < 1) {
        return;  // no mesh; the vertex and index counts are not meaningful
    }
    const auto B = [](int i) { return 1 + i; };
    const auto A = [S](int i) { return 1 + S + i; };
    const auto W = [S, K](int c, int k) { return 1 + 2 * S + K * c + k; };
    const bool textured = texOffset >= 0;

    geom::WithVertexWriter(vertexData, posOffset, normalOffset, texOffset, stride, [=](const auto& out) {
        Height heights[geom::kTabulatedSteps];
        for (int k = 0; k < K && k < geom::kTabulatedSteps; ++k) {
            heights[k] = HeightAt(k, K);
        }
        // The base mapped onto the unit square by x and z, s mirrored so that
        // a texture reads unmirrored from below, as the cylinder's bottom cap.
        out.Put(0, {0.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 0.5f, 0.5f);
        const int columns = textured ? S + 1 : S;
        for (int c = 0; c < columns; ++c) {
            const geom::SinCos theta = geom::SinCosOf(geom::ColumnAngle(c, S));
            const float x = -theta.s;
            const float z = -theta.c;
            if (c < S) {
                const float u = (x + 1.0f) * 0.5f;
                const float v = (1.0f - z) * 0.5f;
                out.Put(B(c), {x, -1.0f, z}, {0.0f, -1.0f, 0.0f}, 1.0f - u, v);
                // The apex copy at the slice's middle angle, (2c + 1) pi / S.
                const geom::SinCos mid = geom::SinCosOf(
                    (static_cast<float>(2 * c + 1) * geom::kPi) / static_cast<float>(S));
                out.Put(A(c), {0.0f, 1.0f, 0.0f},
                        {-mid.s * kRadialPart, kUpPart, -mid.c * kRadialPart},
                        geom::Fraction(2 * c + 1, 2 * S), 1.0f);
            }
            const geom::Vec3f normal = {x * kRadialPart, kUpPart, z * kRadialPart};
            const float s = geom::Fraction(c, S);
            for (int k = 0; k < K; ++k) {
                const Height h = k < geom::kTabulatedSteps ? heights[k] : HeightAt(k, K);
                out.Put(W(c, k), {x * h.d, h.y, z * h.d}, normal, s, h.t);
            }
        }
    });

    geom::TriangleWriter triangles(indexData);
    for (int i = 0; i < S; ++i) {
        triangles.Put(0, B((i + 1) % S), B(i));
    }
    for (int i = 0; i < S; ++i) {
        const int n = textured ? i + 1 : (i + 1) % S;
        // k = 0 .. K-2: (W(n,k), W(i,k+1), W(i,k)), (W(n,k), W(n,k+1), W(i,k+1))
        triangles.PutQuads(K - 1, {W(n, 0), W(i, 1), W(i, 0)}, {W(n, 0), W(n, 1), W(i, 1)});
        triangles.Put(W(n, K - 1), A(i), W(i, K - 1));
    }
}
