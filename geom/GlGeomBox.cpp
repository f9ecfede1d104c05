#include "geom/GlGeomBox.h"

#include "geom/MeshCount.h"
#include "geom/MeshNumerics.h"
#include "geom/MeshWriter.h"

#include <algorithm>

namespace {

// A face by its outward normal (axis and sign) and the lattice steps of its
// grid: corner `origin`, then `u` along a row and `v` from row to row, with
// u x v = the normal, so that a square's corners in the order
// (a,b), (a+1,b), (a+1,b+1), (a,b+1) run counter-clockwise seen from
// outside. Seen from outside, u points right and v up, so s = a/N and t = b/N
// show a texture unmirrored and upright (the top face's v runs towards -z,
// the bottom's towards +z).
struct Face {
    int axis;   // 0 x, 1 y, 2 z
    float sign;
    int origin[3];  // in units of N: 0 or 1
    int u[3];
    int v[3];
};

constexpr Face kFaces[6] = {
    {0, 1.0f, {1, 0, 1}, {0, 0, -1}, {0, 1, 0}},   // +x
    {0, -1.0f, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}},   // -x
    {1, 1.0f, {0, 1, 1}, {1, 0, 0}, {0, 0, -1}},   // +y
    {1, -1.0f, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}},   // -y
    {2, 1.0f, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},    // +z
    {2, -1.0f, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}},  // -z
};

// 1 / sqrt(m) for m = 1, 2, 3 faces meeting at a vertex: the length of
// the average of their unit normals, as a factor on each of them.
constexpr float kAverage[4] = {0.0f, 1.0f, 0.70710677f, 0.57735026f};


constexpr int AxisOf(const int (&direction)[3])
{
    return direction[0] != 0 ? 0 : direction[1] != 0 ? 1 : 2;
}

// Per lattice step k: the fraction k/N, the coordinate 2k/N - 1, and the
// sign of the cube's face that the step lies on (0 inside).
struct Steps {
    float fraction[GlGeomBox::kMaxSegments + 1];
    float coordinate[GlGeomBox::kMaxSegments + 1];
    float side[GlGeomBox::kMaxSegments + 1];
};

// The vertex numbers of the lattice points, in either numbering (see
// FillBuffers).
struct Numbering {
    int N;
    bool shared;

    int Inner() const { return 6 * (N - 1) * (N - 1); }
    int OfFace(int f, int a, int b) const
    {
        return shared ? f * (N - 1) * (N - 1) + (b - 1) * (N - 1) + (a - 1)
                      : f * (N + 1) * (N + 1) + b * (N + 1) + a;
    }
    // A point on an edge or a corner of the cube, shared.
    int OfBorder(const int p[3]) const
    {
        int inside = -1, bits = 0, bit = 1;
        for (int d = 0; d < 3; ++d) {
            if (p[d] != 0 && p[d] != N) {
                inside = d;
            }
        }
        if (inside < 0) {
            return Inner() + 12 * (N - 1) + p[0] / N + 2 * (p[1] / N) + 4 * (p[2] / N);
        }
        for (int d = 0; d < 3; ++d) {
            if (d != inside) {
                bits += p[d] == N ? bit : 0;
                bit *= 2;
            }
        }
        return Inner() + (4 * inside + bits) * (N - 1) + (p[inside] - 1);
    }
};

// Writes face F's points and squares. The face's axes are constants, so that
// each vertex's components are put in place without tests.
template <int F, class Out>
void PutFace(const Out& out, geom::TriangleWriter& triangles, const Numbering& numbering,
             const Steps& steps, bool smooth)
{
    constexpr Face face = kFaces[F];
    constexpr int axisU = AxisOf(face.u);
    constexpr int axisV = AxisOf(face.v);
    const int N = numbering.N;
    const int startU = face.origin[axisU] * N, startV = face.origin[axisV] * N;
    const auto vector = [](float fixed, float alongU, float alongV) {
        float c[3];
        c[face.axis] = fixed;
        c[axisU] = alongU;
        c[axisV] = alongV;
        return geom::Vec3f{c[0], c[1], c[2]};
    };
    const geom::Vec3f faceNormal = vector(face.sign, 0.0f, 0.0f);

    // With shared corners, the numbers of the face's points (a, b) at
    // b (N+1) + a, for the squares along its border.
    uint32_t number[(GlGeomBox::kMaxSegments + 1) * (GlGeomBox::kMaxSegments + 1)];
    // On the face's border a point's normal and number may be shared with
    // the next face. A shared border point is written by every face it lies
    // on, with the same values each time.
    const auto border = [&](int a, int b) {
        const int ku = startU + face.u[axisU] * a, kv = startV + face.v[axisV] * b;
        geom::Vec3f normal = faceNormal;
        int v = numbering.OfFace(F, a, b);
        if (smooth) {
            const float su = steps.side[ku], sv = steps.side[kv];
            const float w = kAverage[1 + int(su != 0.0f) + int(sv != 0.0f)];
            normal = vector(face.sign * w, su * w, sv * w);
        }
        if (numbering.shared) {
            int p[3];
            p[face.axis] = face.sign > 0 ? N : 0;
            p[axisU] = ku;
            p[axisV] = kv;
            v = numbering.OfBorder(p);
            number[b * (N + 1) + a] = static_cast<uint32_t>(v);
        }
        out.Put(v, vector(face.sign, steps.coordinate[ku], steps.coordinate[kv]), normal,
                steps.fraction[a], steps.fraction[b]);
    };
    for (int b = 0; b <= N; ++b) {
        border(0, b);
        if (b == 0 || b == N) {
            for (int a = 1; a < N; ++a) {
                border(a, b);
            }
        } else {
            // Inside the face the numbers run on by one along the row, in
            // either numbering, and the normal is the face's.
            const int kv = startV + face.v[axisV] * b;
            const int first = numbering.OfFace(F, 1, b);
            for (int a = 1; a < N; ++a) {
                const int ku = startU + face.u[axisU] * a;
                out.Put(first + (a - 1), vector(face.sign, steps.coordinate[ku], steps.coordinate[kv]),
                        faceNormal, steps.fraction[a], steps.fraction[b]);
            }
            if (numbering.shared) {
                for (int a = 1; a < N; ++a) {
                    number[b * (N + 1) + a] = static_cast<uint32_t>(first + (a - 1));
                }
            }
        }
        border(N, b);
    }

    const auto squareFromTable = [&](int a, int b) {
        const uint32_t* row = number + b * (N + 1);
        const uint32_t* above = row + (N + 1);
        triangles.Put(row[a], row[a + 1], above[a + 1]);
        triangles.Put(row[a], above[a + 1], above[a]);
    };
    for (int b = 0; b < N; ++b) {
        if (!numbering.shared) {
            // Each face's own numbers run on by one along a row.
            const int row = numbering.OfFace(F, 0, b), above = numbering.OfFace(F, 0, b + 1);
            triangles.PutQuads(N, {row, row + 1, above + 1}, {row, above + 1, above});
        } else if (b == 0 || b == N - 1) {
            for (int a = 0; a < N; ++a) {
                squareFromTable(a, b);
            }
        } else {
            // The inner squares' numbers run on by one, as above.
            squareFromTable(0, b);
            const int row = numbering.OfFace(F, 1, b), above = numbering.OfFace(F, 1, b + 1);
            triangles.PutQuads(N - 2, {row, row + 1, above + 1}, {row, above + 1, above});
            squareFromTable(N - 1, b);
        }
    }
}

}  // namespace

GlGeomBox::GlGeomBox(int segments, bool smooth) : segmentCount(segments), smoothNormals(smooth) {}

// At most 64 segments: 64 x 64 squares a face is already finer than any
// lesson needs, and it bounds the per-face table of vertex numbers.
void GlGeomBox::Remesh(int segments, bool smooth)
{
    segmentCount = std::clamp(segments, 1, kMaxSegments);
    smoothNormals = smooth;
}

GlGeomBase::Parameters GlGeomBox::CurrentParameters() const
{
    return {segmentCount, smoothNormals ? 1 : 0, 0, 0.0f};
}

std::int64_t GlGeomBox::NumIndices() const
{
    if (segmentCount > kMaxSegments) {
        return -1;
    }
    return geom::CountProduct(std::int64_t{36} * segmentCount, segmentCount);
}

std::int64_t GlGeomBox::NumVerticesTextured() const
{
    if (segmentCount > kMaxSegments) {
        return -1;
    }
    return geom::CountProduct(std::int64_t{6} * (std::int64_t{segmentCount} + 1),
                              std::int64_t{segmentCount} + 1);
}

std::int64_t GlGeomBox::NumVerticesPlain() const
{
    if (!smoothNormals || segmentCount > kMaxSegments) {
        return NumVerticesTextured();
    }
    return geom::CountProduct(std::int64_t{6} * segmentCount, segmentCount) + 2;
}

// Lattice points (x, y, z), each 0 .. N, at positions 2x/N - 1 and so on.
//
// Hard normals, and smooth with texture coordinates: each face f (in the
// order +x, -x, +y, -y, +z, -z) has its own (N+1)^2 grid, point (a, b) of it
// numbered F(f, a, b) = f (N+1)^2 + b (N+1) + a. Vertices 6 (N+1)^2. With
// smooth normals the copies along the edges are the seam copies that the
// faces' texture coordinates need: same position and normal, own (s, t).
//
// Smooth without texture coordinates: every lattice point on the surface
// once. First the points inside the faces, I = 6 (N-1)^2 of them:
//   f (N-1)^2 + (b-1)(N-1) + (a-1)       point (a, b) of face f, 0 < a, b < N;
// then the points inside the twelve edges, an edge by the axis d its points
// run along and the bits (0 for 0, 1 for N) of the other two coordinates in
// axis order, e = 4d + first + 2 second:
//   I + e (N-1) + (k-1)                  point k (0 < k < N) of edge e;
// then the eight corners:
//   I + 12 (N-1) + x/N + 2 y/N + 4 z/N.
// Vertices 6(N-1)^2 + 12(N-1) + 8 = 6N^2 + 2.
//
// Hard normals are the face's. A smooth normal averages the unit normals of
// the m faces (1 to 3) that meet at the point: each coordinate that lies on
// a face of the cube contributes its sign, scaled by 1 / sqrt m.
//
// Triangles: per face, square (a, b) for b = 0 .. N-1, a = 0 .. N-1 is
// (P(a,b), P(a+1,b), P(a+1,b+1)), (P(a,b), P(a+1,b+1), P(a,b+1)), P being
// the point's number in the numbering in use. Indices 36 N^2.
//
// At N = 1 (hard), each face its corners, u to the right and v up:
//
//    +x  2 - 3   -x  6 - 7   +y 10 - 11  -y 14 - 15  +z 18 - 19  -z 22 - 23
//        |  /|       |  /|       |  / |      |  / |      |  / |      |  / |
//        0 - 1       4 - 5       8 -  9     12 - 13     16 - 17     20 - 21
//
// At N = 1 (smooth, plain), only the eight corners: x + 2y + 4z.
void GlGeomBox::FillBuffers(float* vertexData, uint32_t* indexData, int posOffset,
                            int normalOffset, int texOffset, int stride) const
{
    const int N = segmentCount;
    if (N < 1 || N > kMaxSegments) {
        return;  // no mesh, or more than the table of vertex numbers holds
    }
    const bool textured = texOffset >= 0;
    const Numbering numbering = {N, smoothNormals && !textured};
    Steps steps;
    for (int k = 0; k <= N; ++k) {
        steps.fraction[k] = geom::Fraction(k, N);
        steps.coordinate[k] = (steps.fraction[k] + steps.fraction[k]) - 1.0f;
        steps.side[k] = k == 0 ? -1.0f : (k == N ? 1.0f : 0.0f);
    }
    geom::TriangleWriter triangles(indexData);
    geom::WithVertexWriter(vertexData, posOffset, normalOffset, texOffset, stride, [&](const auto& out) {
        PutFace<0>(out, triangles, numbering, steps, smoothNormals);
        PutFace<1>(out, triangles, numbering, steps, smoothNormals);
        PutFace<2>(out, triangles, numbering, steps, smoothNormals);
        PutFace<3>(out, triangles, numbering, steps, smoothNormals);
        PutFace<4>(out, triangles, numbering, steps, smoothNormals);
        PutFace<5>(out, triangles, numbering, steps, smoothNormals);
    });
}
