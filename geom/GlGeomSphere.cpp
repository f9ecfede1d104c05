#include "geom/GlGeomSphere.h"

#include "geom/MeshCount.h"
#include "geom/MeshNumerics.h"
#include "geom/MeshWriter.h"

#include <algorithm>

namespace {

struct StackValues {
    float y;     // -cos phi
    float sinPhi;
    float t;     // j / K
};

// Vertex numbering, with S slices and K stacks:
//   0 south pole (j = 0), 1 north pole (j = K);
//   ring vertex of column c at stack boundary j (1 .. K-1): 2 + c(K-1) + (j-1).
// Columns c = 0 .. S-1 plain, c = 0 .. S textured (column S copies column 0,
// with s = 1). Vertices: (K-1)S + 2 plain, (K-1)(S+1) + 2 textured.
// theta(c) = ((c mod S) 2pi) / S, phi(j) = (j / K) pi.
template <class Writer>
void WriteSphereVertices(Writer w, int S, int K)
{
    // The poles' sine is taken as 0 rather than evaluated, so both sit
    // exactly on the axis.
    w.Put(0.0f, -1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.5f, 0.0f);
    w.Put(0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 1.0f);

    const auto stacks = geom::MakeStepTable(K - 1, [K](int j) {
        const float phi = geom::Fraction(j, K) * geom::kPi;
        const geom::SinCos sc = geom::SinCosOf(phi);
        return StackValues{-sc.c, sc.s, geom::Fraction(j, K)};
    });
    const int columns = Writer::kTextured ? S + 1 : S;
    for (int c = 0; c < columns; ++c) {
        const geom::SinCos theta = geom::SinCosOf(geom::ColumnAngle(c, S));
        const float negSin = -theta.s;
        const float negCos = -theta.c;
        const float s = geom::Fraction(c, S);
        stacks.ForEach(1, K - 1, [&](const StackValues& v) {
            const float x = negSin * v.sinPhi;
            const float z = negCos * v.sinPhi;
            w.Put(x, v.y, z, x, v.y, z, s, v.t);
        });
    }
}

// Per slice i (next column n = i + 1, or (i + 1) mod S plain), 2(K-1)
// triangles: (0, V(n,1), V(i,1)); for m = 1 .. K-2 (V(i,m), V(n,m), V(n,m+1))
// and (V(i,m), V(n,m+1), V(i,m+1)); (V(i,K-1), V(n,K-1), 1).
// Indices: (6K - 6) S; none when K is 1.
void WriteSphereIndices(uint32_t* data, int S, int K, bool textured)
{
    if (K < 2) {
        return;
    }
    geom::IndexWriter out(data);
    const uint32_t column = static_cast<uint32_t>(K - 1);
    uint32_t first = 2;  // V(i, 1)
    for (int i = 0; i < S; ++i, first += column) {
        const uint32_t a = first;
        const uint32_t b = (textured || i + 1 < S) ? first + column : 2;  // V(n, 1)
        out.Tri(0, b, a);
        out.StripAB(a, b, K - 2);
        out.Tri(a + (K - 2), b + (K - 2), 1);
    }
}

}  // namespace

GlGeomSphere::GlGeomSphere(int slices, int stacks) : sliceCount(slices), stackCount(stacks) {}

void GlGeomSphere::Remesh(int slices, int stacks)
{
    sliceCount = std::clamp(slices, 3, 255);
    stackCount = std::clamp(stacks, 3, 255);
}

void GlGeomSphere::Draw()
{
    if (builtSliceCount != sliceCount || builtStackCount != stackCount || !BuiltOk()) {
        SetupBuffers(posLoc, normalLoc, texLoc);
        if (BuiltOk()) {
            builtSliceCount = sliceCount;
            builtStackCount = stackCount;
        }
    }
    DrawElements();
}

std::int64_t GlGeomSphere::NumIndices() const
{
    return geom::CountProduct(std::int64_t{6} * stackCount - 6, sliceCount);
}

std::int64_t GlGeomSphere::NumVerticesTextured() const
{
    return geom::CountProduct(std::int64_t{stackCount} - 1, std::int64_t{sliceCount} + 1) + 2;
}

std::int64_t GlGeomSphere::NumVerticesPlain() const
{
    return geom::CountProduct(std::int64_t{stackCount} - 1, sliceCount) + 2;
}

void GlGeomSphere::FillBuffers(float* vertexData, uint32_t* indexData, int posOffset,
                               int normalOffset, int texOffset, int stride) const
{
    const int S = sliceCount;
    const int K = stackCount;
    if (S < 1 || K < 1) {
        return;  // no mesh; the vertex and index counts are not meaningful
    }
    geom::WithVertexWriter(vertexData, posOffset, normalOffset, texOffset, stride,
                           [S, K](auto writer) { WriteSphereVertices(writer, S, K); });
    WriteSphereIndices(indexData, S, K, texOffset >= 0);
}

void GlGeomSphere::SetupBuffers(int posLoc, int normalLoc, int texLoc)
{
    GlGeomBase::SetupBuffers(posLoc, normalLoc, texLoc);
}
