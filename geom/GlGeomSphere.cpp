#include "geom/GlGeomSphere.h"

#include "geom/MeshCount.h"
#include "geom/MeshNumerics.h"
#include "geom/MeshWriter.h"

#include <algorithm>

namespace {

// What a vertex needs of its stack boundary j: the same in every column.
struct Stack {
    float d;  // distance from the axis: sin phi
    float y;  // -cos phi
    float t;  // j / K
};

Stack StackAt(int j, int K)
{
    const float t = geom::Fraction(j, K);
    const geom::SinCos phi = geom::SinCosOf(t * geom::kPi);  // phi = (j / K) pi
    return {phi.s, -phi.c, t};
}

}  // namespace

GlGeomSphere::GlGeomSphere(int slices, int stacks) : sliceCount(slices), stackCount(stacks) {}

// At least 3 stacks: with 1 the sphere is only its two poles, with 2 one
// ring of pole triangles (a double cone); 3 is the first with a band.
void GlGeomSphere::Remesh(int slices, int stacks)
{
    sliceCount = std::clamp(slices, 3, 255);
    stackCount = std::clamp(stacks, 3, 255);
}

GlGeomBase::Parameters GlGeomSphere::CurrentParameters() const
{
    return {sliceCount, stackCount, 0, 0.0f};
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

// Vertex numbering, with S slices and K stacks:
//   0 south pole (stack boundary j = 0), 1 north pole (j = K);
//   ring vertex of column c at stack boundary j (1 .. K-1): V(c, j) = 2 + c(K-1) + (j-1).
// Columns c = 0 .. S-1 plain, c = 0 .. S textured (column S copies column 0,
// with s = 1). Vertices: (K-1)S + 2 plain, (K-1)(S+1) + 2 textured.
// theta(c) = ((c mod S) 2pi) / S around the axis, phi(j) = (j / K) pi from
// the south pole.
//
// Triangles, per slice i with next column n = i + 1 (textured) or
// (i + 1) mod S (plain):
//   (0, V(n,1), V(i,1)) at the south pole;
//   for m = 1 .. K-2: (V(i,m), V(n,m), V(n,m+1)), (V(i,m), V(n,m+1), V(i,m+1));
//   (V(i,K-1), V(n,K-1), 1) at the north pole.
// Indices: (6K - 6) S; none when K is 1.
//
// At S = 4, K = 3 (plain), the columns unrolled around the axis:
//
//   j = 3   1     1     1     1           north pole
//           | \   | \   | \   | \         (V(i,2), V(n,2), 1)
//   j = 2   3 --- 5 --- 7 --- 9 --- 3
//           |   / |   / |   / |   / |
//   j = 1   2 --- 4 --- 6 --- 8 --- 2
//              \  |  \  |  \  |  \  |     (0, V(n,1), V(i,1))
//   j = 0         0     0     0     0     south pole
//      c =  0     1     2     3    (0)
void GlGeomSphere::FillBuffers(float* vertexData, uint32_t* indexData, int posOffset,
                               int normalOffset, int texOffset, int stride) const
{
    const int S = sliceCount;
    const int K = stackCount;
    if (S < 1 || K < 1) {
        return;  // no mesh; the vertex and index counts are not meaningful
    }
    const auto V = [K](int c, int j) { return 2 + c * (K - 1) + (j - 1); };
    const bool textured = texOffset >= 0;

    // WithVertexWriter hands the writing code a writer for this buffer's
    // layout (with or without texture coordinates), known when the code is
    // compiled: a vertex's floats then go out as plain stores, with no test
    // of which attributes the buffer holds. It changes no value; it is for
    // speed.
    geom::WithVertexWriter(vertexData, posOffset, normalOffset, texOffset, stride, [=](const auto& out) {
        // The poles sit exactly on the axis: their sine of phi is taken as 0,
        // not evaluated.
        out.Put(0, {0.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 0.5f, 0.0f);
        out.Put(1, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.5f, 1.0f);

        const int tabulated = std::min(K, geom::kTabulatedSteps);
        Stack stacks[geom::kTabulatedSteps];
        for (int j = 1; j < tabulated; ++j) {
            stacks[j] = StackAt(j, K);
        }
        // The point at angle theta and distance d from the axis is
        // (-d sin theta, y, -d cos theta): column 0 lies towards -z, and
        // theta turns counter-clockwise seen from above (-z, -x, +z, +x). So
        // the middle of a texture (s = 0.5, theta = pi) faces a viewer on +z,
        // unmirrored, with its seam behind. y = -cos phi starts phi at the
        // south pole, so t rises with y and a texture stands upright.
        const int columns = textured ? S + 1 : S;
        for (int c = 0; c < columns; ++c) {
            const geom::SinCos theta = geom::SinCosOf(geom::ColumnAngle(c, S));
            const float s = geom::Fraction(c, S);
            const auto put = [&](int j, const Stack& stack) {
                const geom::Vec3f p = {-theta.s * stack.d, stack.y, -theta.c * stack.d};
                out.Put(V(c, j), p, p, s, stack.t);
            };
            // The stacks that the table holds, then those past its end (only
            // the unchecked constructors ask for so many), worked out where
            // they are used: two loops, so that neither tests which it is at
            // each vertex.
            int j = 1;
            for (; j < tabulated; ++j) {
                put(j, stacks[j]);
            }
            for (; j < K; ++j) {
                put(j, StackAt(j, K));
            }
        }
    });

    if (K < 2) {
        return;
    }
    geom::TriangleWriter triangles(indexData);
    for (int i = 0; i < S; ++i) {
        const int n = textured ? i + 1 : (i + 1) % S;
        triangles.Put(0, V(n, 1), V(i, 1));
        // m = 1 .. K-2: (V(i,m), V(n,m), V(n,m+1)), (V(i,m), V(n,m+1), V(i,m+1))
        triangles.PutQuads(K - 2, {V(i, 1), V(n, 1), V(n, 2)}, {V(i, 1), V(n, 2), V(i, 2)});
        triangles.Put(V(i, K - 1), V(n, K - 1), 1);
    }
}
