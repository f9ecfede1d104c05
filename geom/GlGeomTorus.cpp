#include "geom/GlGeomTorus.h"

#include "geom/MeshCount.h"
#include "geom/MeshNumerics.h"
#include "geom/MeshWriter.h"

#include <algorithm>

namespace {

struct SideValues {
    float u;       // distance from the y axis: (-cos phi) rho + 1
    float y;       // -rho sin phi
    float cosPhi;
    float negSinPhi;
    float t;       // j / A
};

// Vertex numbering, with A sides and B rings: vertex (i, j) on ring i, side j
// is i W + j, W = A plain (i < B, j < A) or A + 1 textured (i <= B, j <= A;
// ring B copies ring 0 and side A copies side 0, with s or t = 1).
// Vertices: A B plain, (A+1)(B+1) textured.
// theta(i) = ((i mod B) 2pi) / B around y, phi(j) = ((j mod A) 2pi) / A
// around the tube, phi = 0 on the inner equator.
template <class Writer>
void WriteTorusVertices(Writer w, int A, int B, float rho)
{
    const int sides = Writer::kTextured ? A + 1 : A;
    const auto table = geom::MakeStepTable(sides - 1, [A, rho](int j) {
        const geom::SinCos phi = geom::SinCosOf(geom::ColumnAngle(j, A));
        return SideValues{-phi.c * rho + 1.0f, -rho * phi.s, phi.c, -phi.s, geom::Fraction(j, A)};
    });
    const int rings = Writer::kTextured ? B + 1 : B;
    for (int i = 0; i < rings; ++i) {
        const geom::SinCos theta = geom::SinCosOf(geom::ColumnAngle(i, B));
        const float negSin = -theta.s;
        const float negCos = -theta.c;
        const float s = geom::Fraction(i, B);
        table.ForEach(0, sides - 1, [&](const SideValues& v) {
            w.Put(v.u * negSin, v.y, v.u * negCos, v.cosPhi * theta.s, v.negSinPhi,
                  v.cosPhi * theta.c, s, v.t);
        });
    }
}

// Per ring i (n = i + 1, or (i + 1) mod B plain) and side j (m = j + 1, or
// (j + 1) mod A plain): (V(n,j), V(i,m), V(i,j)), (V(n,j), V(n,m), V(i,m)).
// Indices: 6 A B.
void WriteTorusIndices(uint32_t* data, int A, int B, bool textured)
{
    geom::IndexWriter out(data);
    const uint32_t width = static_cast<uint32_t>(textured ? A + 1 : A);
    // Plain, the last side wraps to side 0 and is written after the loop.
    const int straight = textured ? A : A - 1;
    uint32_t first = 0;  // V(i, 0)
    for (int i = 0; i < B; ++i, first += width) {
        const uint32_t next = (textured || i + 1 < B) ? first + width : 0;  // V(n, 0)
        out.StripBA(first, next, straight);
        if (!textured) {
            const uint32_t a = first + (A - 1);  // V(i, A-1)
            const uint32_t b = next + (A - 1);   // V(n, A-1)
            out.Tri(b, first, a);
            out.Tri(b, next, first);
        }
    }
}

}  // namespace

GlGeomTorus::GlGeomTorus(int sides, int rings, float radius)
    : sideCount(sides), ringCount(rings), minorRadius(radius)
{
}

void GlGeomTorus::Remesh(int sides, int rings, float radius)
{
    if (sides == sideCount && rings == ringCount && radius == minorRadius) {
        return;
    }
    sideCount = std::clamp(sides, 3, 255);
    ringCount = std::clamp(rings, 3, 255);
    minorRadius = radius;
    buffersReady = false;
}

void GlGeomTorus::Draw()
{
    if (!buffersReady || !BuiltOk()) {
        SetupBuffers(posLoc, normalLoc, texLoc);
    }
    DrawElements();
}

std::int64_t GlGeomTorus::NumIndices() const
{
    return geom::CountProduct(std::int64_t{6} * sideCount, ringCount);
}

std::int64_t GlGeomTorus::NumVerticesTextured() const
{
    return geom::CountProduct(std::int64_t{sideCount} + 1, std::int64_t{ringCount} + 1);
}

std::int64_t GlGeomTorus::NumVerticesPlain() const
{
    return geom::CountProduct(sideCount, ringCount);
}

void GlGeomTorus::FillBuffers(float* vertexData, uint32_t* indexData, int posOffset,
                              int normalOffset, int texOffset, int stride) const
{
    const int A = sideCount;
    const int B = ringCount;
    if (A < 1 || B < 1) {
        return;  // no mesh; the vertex and index counts are not meaningful
    }
    const float rho = minorRadius;
    geom::WithVertexWriter(vertexData, posOffset, normalOffset, texOffset, stride,
                           [A, B, rho](auto writer) { WriteTorusVertices(writer, A, B, rho); });
    WriteTorusIndices(indexData, A, B, texOffset >= 0);
}

void GlGeomTorus::SetupBuffers(int posLoc, int normalLoc, int texLoc)
{
    GlGeomBase::SetupBuffers(posLoc, normalLoc, texLoc);
    buffersReady = BuiltOk();
}
