#include "geom/GlGeomIcosphere.h"

#include "geom/MeshCount.h"
#include "geom/MeshNumerics.h"
#include "geom/MeshWriter.h"

#include <algorithm>
#include <cmath>

namespace {

// The icosahedron's corners: 0 the top (0, 1, 0), 1 .. 5 the upper ring
// U(k) = 1 + k, 6 .. 10 the lower ring L(k) = 6 + k, 11 the bottom.
// U(k) lies at angle theta = 2k pi/5, L(k) at (2k+1) pi/5, half-way
// between U(k) and U(k+1); both rings at height -+1/sqrt 5 and distance
// 2/sqrt 5 from the axis, positions (-d sin theta, y, -d cos theta) as on
// the sphere.
constexpr float kRingHeight = 0.44721360f;    // 1 / sqrt 5
constexpr float kRingDistance = 0.89442719f;  // 2 / sqrt 5

// The twenty faces, corners counter-clockwise seen from outside, five of
// each kind for k = 0 .. 4 (k + 1 taken mod 5):
//   top (0, U(k), U(k+1)), upper band (L(k), U(k+1), U(k)),
//   lower band (L(k), L(k+1), U(k+1)), bottom (L(k), 11, L(k+1)).
// With texture coordinates each face is a triangle of the icosahedron's
// net: the corners at s = h/11 and t = j/3 for these (h, j), U(k) at
// (2k, 2), L(k) at (2k + 1, 1), the top and bottom at the middle of their
// face's edge below or above.
struct Face {
    int corner[3];
    int h[3], j[3];
};

struct Faces {
    Face face[20];
};

constexpr Faces MakeFaces()
{
    Faces f{};
    for (int k = 0; k < 5; ++k) {
        const int n = (k + 1) % 5;
        f.face[k] = {{0, 1 + k, 1 + n}, {2 * k + 1, 2 * k, 2 * k + 2}, {3, 2, 2}};
        f.face[5 + k] = {{6 + k, 1 + n, 1 + k}, {2 * k + 1, 2 * k + 2, 2 * k}, {1, 2, 2}};
        f.face[10 + k] = {{6 + k, 6 + n, 1 + n}, {2 * k + 1, 2 * k + 3, 2 * k + 2}, {1, 1, 2}};
        f.face[15 + k] = {{6 + k, 11, 6 + n}, {2 * k + 1, 2 * k + 2, 2 * k + 3}, {1, 0, 1}};
    }
    return f;
}

constexpr Faces kFaces = MakeFaces();

// The thirty edges, each with its corners a < b, numbered in the order the
// faces first meet them: face f's sides A-B, B-C, A-C in turn (A, B, C its
// corners in order). owner: the face that meets it first.
struct Edges {
    int a[30], b[30], owner[30];
    int ofFace[20][3];  // the edge of each side of each face
    int count;
};

constexpr Edges MakeEdges()
{
    Edges e{};
    for (int f = 0; f < 20; ++f) {
        const int* c = kFaces.face[f].corner;
        const int ends[3][2] = {{c[0], c[1]}, {c[1], c[2]}, {c[0], c[2]}};
        for (int side = 0; side < 3; ++side) {
            const int lo = std::min(ends[side][0], ends[side][1]);
            const int hi = std::max(ends[side][0], ends[side][1]);
            int found = -1;
            for (int k = 0; k < e.count; ++k) {
                if (e.a[k] == lo && e.b[k] == hi) {
                    found = k;
                }
            }
            if (found < 0) {
                found = e.count++;
                e.a[found] = lo;
                e.b[found] = hi;
                e.owner[found] = f;
            }
            e.ofFace[f][side] = found;
        }
    }
    return e;
}

constexpr Edges kEdges = MakeEdges();
static_assert(kEdges.count == 30, "the icosahedron has thirty edges");

constexpr int kMaxSteps = 1 << GlGeomIcosphere::kMaxSubdivisions;
constexpr int kMaxGridPoints = (kMaxSteps + 1) * (kMaxSteps + 2) / 2;

// The midpoint of a and b projected onto the unit sphere, the same bits for
// (a, b) and (b, a).
inline geom::Vec3f Midpoint(const geom::Vec3f& a, const geom::Vec3f& b)
{
    const float x = a.x + b.x, y = a.y + b.y, z = a.z + b.z;
    const float length = std::sqrt(x * x + y * y + z * z);
    return {x / length, y / length, z / length};
}

geom::Vec3f Corner(int v)
{
    if (v == 0 || v == 11) {
        return {0.0f, v == 0 ? 1.0f : -1.0f, 0.0f};
    }
    const bool upper = v <= 5;
    const int k = upper ? v - 1 : v - 6;
    const geom::SinCos theta = geom::SinCosOf(geom::ColumnAngle(upper ? 2 * k : 2 * k + 1, 10));
    return {-kRingDistance * theta.s, upper ? kRingHeight : -kRingHeight,
            -kRingDistance * theta.c};
}

}  // namespace

GlGeomIcosphere::GlGeomIcosphere(int subdivisions) : subdivisionCount(subdivisions) {}

void GlGeomIcosphere::Remesh(int subdivisions)
{
    subdivisionCount = std::clamp(subdivisions, 0, kMaxSubdivisions);
}

GlGeomBase::Parameters GlGeomIcosphere::CurrentParameters() const
{
    return {subdivisionCount, 0, 0, 0.0f};
}

namespace {

// n = 2^L steps along each edge of the icosahedron, or -1 out of range.
std::int64_t StepsOf(int L)
{
    return L < 0 || L > GlGeomIcosphere::kMaxSubdivisions ? -1 : std::int64_t{1} << L;
}

}  // namespace

std::int64_t GlGeomIcosphere::NumIndices() const
{
    const std::int64_t n = StepsOf(subdivisionCount);
    return n < 0 ? -1 : 60 * n * n;
}

std::int64_t GlGeomIcosphere::NumVerticesTextured() const
{
    const std::int64_t n = StepsOf(subdivisionCount);
    return n < 0 ? -1 : 10 * (n + 1) * (n + 2);
}

std::int64_t GlGeomIcosphere::NumVerticesPlain() const
{
    const std::int64_t n = StepsOf(subdivisionCount);
    return n < 0 ? -1 : 10 * n * n + 2;
}

// L subdivisions make n = 2^L steps along every edge of the icosahedron.
// Each face (corners A, B, C) becomes a triangular grid of points (r, c),
// row r = 0 .. n from A, c = 0 .. r, at A + (r/n)(B - A) + (c/n)(C - B)
// before projection: A = (0, 0), B = (n, 0), C = (n, n). The sides are
// A-B (c = 0), B-C (r = n) and A-C (c = r).
//
//                A (0,0)              n = 2, one subdivision:
//               /  \                  rows r = 0 .. 2,
//          (1,0) -- (1,1)             c = 0 .. r
//           /  \    /  \              four triangles
//      B (2,0)-(2,1)-(2,2) C
//
// Positions: level by level, each new point is the midpoint of the two
// points of the level before on either side of it (along a side of its
// grid triangle), projected onto the unit sphere: the points of an edge of
// the icosahedron depend only on that edge, so both faces on it get them
// with the same bits. Normals are the positions.
//
// Vertex numbering without texture coordinates, every point once:
//   0 .. 11                    the corners (above);
//   12 + e(n-1) + (k-1)        point k = 1 .. n-1 of edge e, counted from its
//                              lower-numbered corner;
//   12 + 30(n-1) + f(n-1)(n-2)/2 + (r-1)(r-2)/2 + (c-1)
//                              inner point (r, c) of face f, 0 < c < r < n.
// Vertices 12 + 30(n-1) + 10(n-1)(n-2) = 10 n^2 + 2: 12, 42, 162 ... 40962.
// No seam, so no copies.
//
// With texture coordinates, each face has its own copies of its corners and
// edges: point (r, c) of face f is f G + r(r+1)/2 + c, G = (n+1)(n+2)/2, so
// that each face carries its own triangle of the net. Vertices
// 10 (n+1)(n+2): 60, 120, 300 ... 42900.
//
// Triangles, per face, row r = 0 .. n-1 and c = 0 .. r, P(r, c) the point's
// number: (P(r,c), P(r+1,c), P(r+1,c+1)) and, for c < r,
// (P(r,c), P(r+1,c+1), P(r,c+1)). 20 n^2 triangles, indices 60 n^2.
void GlGeomIcosphere::FillBuffers(float* vertexData, uint32_t* indexData, int posOffset,
                                  int normalOffset, int texOffset, int stride) const
{
    const int L = subdivisionCount;
    if (L < 0 || L > kMaxSubdivisions) {
        return;
    }
    const int n = 1 << L;
    const bool textured = texOffset >= 0;
    const int G = (n + 1) * (n + 2) / 2;
    const int edgeBase = 12;
    const int innerBase = 12 + 30 * (n - 1);
    const int innerPerFace = (n - 1) * (n - 2) / 2;
    const auto grid = [](int r, int c) { return r * (r + 1) / 2 + c; };

    geom::Vec3f position[kMaxGridPoints];
    uint32_t number[kMaxGridPoints];
    geom::TriangleWriter triangles(indexData);
    geom::WithVertexWriter(vertexData, posOffset, normalOffset, texOffset, stride, [&](const auto& out) {
        if (!textured) {
            for (int v = 0; v < 12; ++v) {
                const geom::Vec3f p = Corner(v);
                out.Put(v, p, p, 0.0f, 0.0f);
            }
        }
        for (int f = 0; f < 20; ++f) {
            const Face& face = kFaces.face[f];
            position[grid(0, 0)] = Corner(face.corner[0]);
            position[grid(n, 0)] = Corner(face.corner[1]);
            position[grid(n, n)] = Corner(face.corner[2]);
            // Level by level, h the step of the points made so far: the new
            // points halve each side of the triangles of step h. Along the
            // rows of the level before, between its points; then on the new
            // rows, below a point (c a multiple of h) or diagonally between
            // two (c between them).
            const auto mid = [&](int r, int c, int r0, int c0, int r1, int c1) {
                position[grid(r, c)] = Midpoint(position[grid(r0, c0)], position[grid(r1, c1)]);
            };
            for (int h = n; h > 1; h /= 2) {
                const int half = h / 2;
                for (int r = h; r <= n; r += h) {
                    for (int c = half; c < r; c += h) {
                        mid(r, c, r, c - half, r, c + half);
                    }
                }
                for (int r = half; r < n; r += h) {
                    for (int c = 0; c < r; c += h) {
                        mid(r, c, r - half, c, r + half, c);
                    }
                    for (int c = half; c <= r; c += h) {
                        mid(r, c, r - half, c - half, r + half, c + half);
                    }
                }
            }

            // Each point's number, and whether this face writes it: the
            // corners are written above, an edge's points by its owner.
            const auto edgePoint = [&](int side, int fromCorner, int k) {
                const int e = kEdges.ofFace[f][side];
                const int along = kEdges.a[e] == fromCorner ? k : n - k;
                return edgeBase + e * (n - 1) + (along - 1);
            };
            for (int r = 0; r <= n; ++r) {
                for (int c = 0; c <= r; ++c) {
                    const int g = grid(r, c);
                    int v;
                    bool writes = true;
                    if (textured) {
                        v = f * G + g;
                    } else if (r == 0 || (r == n && (c == 0 || c == n))) {
                        v = face.corner[r == 0 ? 0 : c == 0 ? 1 : 2];
                        writes = false;
                    } else if (c == 0 || r == n || c == r) {
                        const int side = c == 0 ? 0 : r == n ? 1 : 2;
                        v = side == 1 ? edgePoint(1, face.corner[1], c) : edgePoint(side, face.corner[0], r);
                        writes = kEdges.owner[kEdges.ofFace[f][side]] == f;
                    } else {
                        v = innerBase + f * innerPerFace + (r - 1) * (r - 2) / 2 + (c - 1);
                    }
                    number[g] = static_cast<uint32_t>(v);
                    if (writes && !textured) {
                        out.Put(v, position[g], position[g], 0.0f, 0.0f);
                    } else if (writes) {
                        // The net's corners interpolated as the positions
                        // before projection.
                        const float fr = geom::Fraction(r, n), fc = geom::Fraction(c, n);
                        const float s = (float(face.h[0]) + fr * float(face.h[1] - face.h[0]) +
                                         fc * float(face.h[2] - face.h[1])) / 11.0f;
                        const float t = (float(face.j[0]) + fr * float(face.j[1] - face.j[0]) +
                                         fc * float(face.j[2] - face.j[1])) / 3.0f;
                        out.Put(v, position[g], position[g], s, t);
                    }
                }
            }

            for (int r = 0; r < n; ++r) {
                const uint32_t* row = number + grid(r, 0);
                const uint32_t* below = number + grid(r + 1, 0);
                for (int c = 0; c <= r; ++c) {
                    triangles.Put(row[c], below[c], below[c + 1]);
                    if (c < r) {
                        triangles.Put(row[c], below[c + 1], row[c + 1]);
                    }
                }
            }
        }
    });
}
