#include "geom/GlGeomCylinder.h"

#include "geom/MeshCount.h"
#include "geom/MeshNumerics.h"
#include "geom/MeshWriter.h"

#include <algorithm>

GlGeomCylinder::GlGeomCylinder(int slices, int stacks, int rings)
    : sliceCount(slices), stackCount(stacks), ringCount(rings)
{
}

// 1 stack suffices: one band of the side already spans the rims, and one
// ring makes each cap a fan around its centre.
void GlGeomCylinder::Remesh(int slices, int stacks, int rings)
{
    if (slices == sliceCount && stacks == stackCount && rings == ringCount) {
        return;
    }
    sliceCount = std::clamp(slices, 3, 255);
    stackCount = std::clamp(stacks, 1, 255);
    ringCount = std::clamp(rings, 1, 255);
    buffersReady = false;
}

// Stale by buffersReady: Remesh compares the requested counts itself and
// clears the flag on a change, and SetupBuffers sets it.
void GlGeomCylinder::Draw()
{
    if (!buffersReady || !BuiltOk()) {
        SetupBuffers(posLoc, normalLoc, texLoc);
    }
    DrawElements();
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
    // The one writer: the compile-time layout that the sphere and the torus
    // use bought under a tenth here (2.64 against 2.63 times memset at 255).
    const geom::VertexWriter out(vertexData, posOffset, normalOffset, texOffset, stride);
    const bool textured = out.Textured();

    // Each cap's disc is mapped onto the unit square by its x and z; the
    // bottom's s is mirrored so that both caps show a texture unmirrored from
    // outside. Positions at angle theta are (-d sin theta, y, -d cos theta),
    // as on the sphere.
    out.Put(0, {0.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 0.5f, 0.5f);
    out.Put(T0, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.5f, 0.5f);
    const int columns = textured ? S + 1 : S;
    for (int i = 0; i < columns; ++i) {
        const geom::SinCos theta = geom::SinCosOf(geom::ColumnAngle(i, S));
        if (i < S) {
            for (int r = 1; r <= R; ++r) {
                const float f = geom::Fraction(r, R);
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
            const float t = geom::Fraction(k, K);
            out.Put(W(i, k), {-theta.s, (t + t) - 1.0f, -theta.c}, {-theta.s, 0.0f, -theta.c}, s, t);
        }
    }

    geom::TriangleWriter triangles(indexData);
    for (int i = 0; i < S; ++i) {
        const int n = (i + 1) % S;
        const int bi = B(i, 0), bn = B(n, 0);  // B(i, r) = bi + r
        triangles.Put(0, bn + 1, bi + 1);
        for (int r = 1; r < R; ++r) {
            triangles.Put(bi + r, bn + r, bn + r + 1);
            triangles.Put(bi + r, bn + r + 1, bi + r + 1);
        }
    }
    for (int i = 0; i < S; ++i) {
        const int n = (i + 1) % S;
        const int ti = T(i, 0), tn = T(n, 0);  // T(i, r) = ti + r
        triangles.Put(T0, ti + 1, tn + 1);
        for (int r = 1; r < R; ++r) {
            triangles.Put(tn + r, ti + r, ti + r + 1);
            triangles.Put(tn + r, ti + r + 1, tn + r + 1);
        }
    }
    for (int i = 0; i < S; ++i) {
        const int n = textured ? i + 1 : (i + 1) % S;
        const int wi = W(i, 0), wn = W(n, 0);  // W(c, k) = wc + k
        for (int k = 0; k < K; ++k) {
            triangles.Put(wn + k, wi + k + 1, wi + k);
            triangles.Put(wn + k, wn + k + 1, wi + k + 1);
        }
    }
}

void GlGeomCylinder::SetupBuffers(int posLoc, int normalLoc, int texLoc)
{
    GlGeomBase::SetupBuffers(posLoc, normalLoc, texLoc);
    buffersReady = BuiltOk();
}
