#include "geom/GlGeomCylinder.h"

#include "geom/MeshCount.h"
#include "geom/MeshNumerics.h"
#include "geom/MeshWriter.h"

#include <algorithm>

namespace {

struct HeightValues {
    float y;  // (k / K) + (k / K) - 1
    float t;  // k / K
};

// Vertex numbering, with S slices, K stacks and R rings:
//   0                        bottom centre
//   R i + r                  bottom cap, boundary i (0 .. S-1), ring r (1 .. R)
//   R S + 1                  top centre
//   R S + 1 + R i + r        top cap
//   2 R S + 2 + (K+1) c + k  side, column c, height step k (0 .. K)
// Side columns c = 0 .. S-1 plain, 0 .. S textured (column S copies column 0
// with s = 1); the caps have no seam copies. Vertices: (K + 2R + 1) S + 2
// plain, (K+1)(S+1) + 2(R S + 1) textured. theta(i) = ((i mod S) 2pi) / S.
template <class Writer>
void WriteCylinderVertices(Writer w, int S, int K, int R)
{
    Writer bottom = w.Skip(1);
    Writer top = w.Skip(R * S + 2);
    Writer side = w.Skip(2 * R * S + 2);
    w.Put(0.0f, -1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.5f, 0.5f);
    w.Skip(R * S).Put(0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.5f);

    const auto rings = geom::MakeStepTable(R, [R](int r) { return geom::Fraction(r, R); });
    const auto heights = geom::MakeStepTable(K, [K](int k) {
        const float t = geom::Fraction(k, K);
        return HeightValues{(t + t) - 1.0f, t};
    });
    const int columns = Writer::kTextured ? S + 1 : S;
    for (int i = 0; i < columns; ++i) {
        const geom::SinCos theta = geom::SinCosOf(geom::ColumnAngle(i, S));
        const float negSin = -theta.s;
        const float negCos = -theta.c;
        if (i < S) {
            rings.ForEach(1, R, [&](float f) {
                const float x = f * negSin;
                const float z = f * negCos;
                const float u = (x + 1.0f) * 0.5f;
                const float v = (1.0f - z) * 0.5f;
                bottom.Put(x, -1.0f, z, 0.0f, -1.0f, 0.0f, 1.0f - u, v);
                top.Put(x, 1.0f, z, 0.0f, 1.0f, 0.0f, u, v);
            });
        }
        const float s = geom::Fraction(i, S);
        heights.ForEach(0, K, [&](const HeightValues& h) {
            side.Put(negSin, h.y, negCos, negSin, 0.0f, negCos, s, h.t);
        });
    }
}

// Three blocks, each over slices i with next boundary n:
//   bottom cap (n = (i+1) mod S): (0, B(n,1), B(i,1)); for r = 1 .. R-1
//     (B(i,r), B(n,r), B(n,r+1)), (B(i,r), B(n,r+1), B(i,r+1));
//   top cap (same n, T0 = R S + 1): (T0, T(i,1), T(n,1)); for r = 1 .. R-1
//     (T(n,r), T(i,r), T(i,r+1)), (T(n,r), T(i,r+1), T(n,r+1));
//   side (n = i+1 textured, (i+1) mod S plain): for k = 0 .. K-1
//     (W(n,k), W(i,k+1), W(i,k)), (W(n,k), W(n,k+1), W(i,k+1)).
// Indices: (6(K + 2R) - 6) S.
void WriteCylinderIndices(uint32_t* data, int S, int K, int R, bool textured)
{
    geom::IndexWriter out(data);
    const uint32_t ring = static_cast<uint32_t>(R);

    uint32_t first = 1;  // B(i, 1)
    for (int i = 0; i < S; ++i, first += ring) {
        const uint32_t b = i + 1 < S ? first + ring : 1;  // B(n, 1)
        out.Tri(0, b, first);
        out.StripAB(first, b, R - 1);
    }

    const uint32_t topCentre = ring * static_cast<uint32_t>(S) + 1;
    first = topCentre + 1;  // T(i, 1)
    for (int i = 0; i < S; ++i, first += ring) {
        const uint32_t b = i + 1 < S ? first + ring : topCentre + 1;  // T(n, 1)
        out.Tri(topCentre, first, b);
        out.StripAB(b, first, R - 1);  // (T(n,r), T(i,r), T(i,r+1)), ...
    }

    const uint32_t column = static_cast<uint32_t>(K + 1);
    const uint32_t sideStart = 2 * topCentre;  // 2 R S + 2
    first = sideStart;
    for (int i = 0; i < S; ++i, first += column) {
        const uint32_t b = (textured || i + 1 < S) ? first + column : sideStart;  // W(n, 0)
        out.StripBA(first, b, K);
    }
}

}  // namespace

GlGeomCylinder::GlGeomCylinder(int slices, int stacks, int rings)
    : sliceCount(slices), stackCount(stacks), ringCount(rings)
{
}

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

void GlGeomCylinder::FillBuffers(float* vertexData, uint32_t* indexData, int posOffset,
                                 int normalOffset, int texOffset, int stride) const
{
    const int S = sliceCount;
    const int K = stackCount;
    const int R = ringCount;
    if (S < 1 || K < 1 || R < 1) {
        return;  // no mesh; the vertex and index counts are not meaningful
    }
    geom::WithVertexWriter(vertexData, posOffset, normalOffset, texOffset, stride,
                           [S, K, R](auto writer) { WriteCylinderVertices(writer, S, K, R); });
    WriteCylinderIndices(indexData, S, K, R, texOffset >= 0);
}

void GlGeomCylinder::SetupBuffers(int posLoc, int normalLoc, int texLoc)
{
    GlGeomBase::SetupBuffers(posLoc, normalLoc, texLoc);
    buffersReady = BuiltOk();
}
