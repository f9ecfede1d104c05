#include "geom/GlGeomTorus.h"

#include "geom/MeshCount.h"
#include "geom/MeshNumerics.h"
#include "geom/MeshWriter.h"

#include <algorithm>

namespace {

// What a vertex needs of its side j around the tube: the same in every ring.
// Its position's distance from the y axis and height, and its normal's.
struct Side {
    float u;   // (-cos phi) rho + 1
    float y;   // -rho sin phi
    float nu;  // -cos phi
    float ny;  // -sin phi
    float t;   // j / A
};

Side SideAt(int j, int A, float rho)
{
    const geom::SinCos phi = geom::SinCosOf(geom::ColumnAngle(j, A));
    return {-phi.c * rho + 1.0f, -rho * phi.s, -phi.c, -phi.s, geom::Fraction(j, A)};
}

}  // namespace

GlGeomTorus::GlGeomTorus(int sides, int rings, float radius)
    : sideCount(sides), ringCount(rings), minorRadius(radius)
{
}

void GlGeomTorus::Remesh(int sides, int rings, float radius)
{
    sideCount = std::clamp(sides, 3, 255);
    ringCount = std::clamp(rings, 3, 255);
    minorRadius = radius;
}

GlGeomBase::Parameters GlGeomTorus::CurrentParameters() const
{
    return {sideCount, ringCount, 0, minorRadius};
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

// Vertex numbering, with A sides and B rings: vertex (i, j) on ring i, side j
// is V(i, j) = i W + j, W = A plain (i < B, j < A) or A + 1 textured
// (i <= B, j <= A; ring B copies ring 0 and side A copies side 0, with s or
// t = 1). Vertices: A B plain, (A+1)(B+1) textured.
// theta(i) = ((i mod B) 2pi) / B around y, phi(j) = ((j mod A) 2pi) / A
// around the tube, phi = 0 on the inner equator.
//
// Triangles, per ring i (n = i + 1, or (i + 1) mod B plain) and side j
// (m = j + 1, or (j + 1) mod A plain): (V(n,j), V(i,m), V(i,j)),
// (V(n,j), V(n,m), V(i,m)). Indices: 6 A B.
//
// At A = 3, B = 4 (plain), the tube cut open along ring 0 and side 0:
//
//             i = 0     1     2     3    (0)
//   j = 0         0 --- 3 --- 6 --- 9 --- 0
//                 |   / |   / |   / |   / |
//   j = 1         1 --- 4 --- 7 --- 10 -- 1
//                 |   / |   / |   / |   / |
//   j = 2         2 --- 5 --- 8 --- 11 -- 2
//                 |   / |   / |   / |   / |
//   (0)           0 --- 3 --- 6 --- 9 --- 0
void GlGeomTorus::FillBuffers(float* vertexData, uint32_t* indexData, int posOffset,
                              int normalOffset, int texOffset, int stride) const
{
    const int A = sideCount;
    const int B = ringCount;
    if (A < 1 || B < 1) {
        return;  // no mesh; the vertex and index counts are not meaningful
    }
    const float rho = minorRadius;
    const bool textured = texOffset >= 0;
    const int width = textured ? A + 1 : A;
    const auto V = [width](int i, int j) { return i * width + j; };

    // WithVertexWriter hands the writing code a writer for this buffer's
    // layout (with or without texture coordinates), known when the code is
    // compiled: a vertex's floats then go out as plain stores, with no test
    // of which attributes the buffer holds. It changes no value; it is for
    // speed.
    geom::WithVertexWriter(vertexData, posOffset, normalOffset, texOffset, stride, [=](const auto& out) {
        const int rings = textured ? B + 1 : B;
        const int sides = textured ? A + 1 : A;
        const int tabulated = std::min(sides, geom::kTabulatedSteps);
        Side tube[geom::kTabulatedSteps];
        for (int j = 0; j < tabulated; ++j) {
            tube[j] = SideAt(j, A, rho);
        }
        // Positions at angle theta are (-u sin theta, y, -u cos theta), as on
        // the sphere. The normal is the unit vector from the tube's centre
        // line to the vertex.
        for (int i = 0; i < rings; ++i) {
            const geom::SinCos theta = geom::SinCosOf(geom::ColumnAngle(i, B));
            const float s = geom::Fraction(i, B);
            const auto put = [&](int j, const Side& side) {
                out.Put(V(i, j), {side.u * -theta.s, side.y, side.u * -theta.c},
                        {side.nu * -theta.s, side.ny, side.nu * -theta.c}, s, side.t);
            };
            // The sides that the table holds, then those past its end (only
            // the unchecked constructors ask for so many), worked out where
            // they are used: two loops, so that neither tests which it is at
            // each vertex.
            int j = 0;
            for (; j < tabulated; ++j) {
                put(j, tube[j]);
            }
            for (; j < sides; ++j) {
                put(j, SideAt(j, A, rho));
            }
        }
    });

    geom::TriangleWriter triangles(indexData);
    for (int i = 0; i < B; ++i) {
        const int n = textured ? i + 1 : (i + 1) % B;
        // j = 0 .. A-1 textured, .. A-2 plain: (V(n,j), V(i,j+1), V(i,j)),
        // (V(n,j), V(n,j+1), V(i,j+1))
        const int straight = textured ? A : A - 1;
        triangles.PutQuads(straight, {V(n, 0), V(i, 1), V(i, 0)}, {V(n, 0), V(n, 1), V(i, 1)});
        if (!textured) {  // j = A-1, m = 0: side 0 again
            triangles.Put(V(n, A - 1), V(i, 0), V(i, A - 1));
            triangles.Put(V(n, A - 1), V(n, 0), V(i, 0));
        }
    }
}
