#include "geom/GlGeomIcosphere.h"

#include "geom/MeshCount.h"
#include "geom/MeshNumerics.h"
#include "geom/MeshWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The icosahedron's corners: the cyclic shifts of (0, +-a, +-b), a and b
// making (0, 1, phi) of unit length (phi the golden ratio). A corner is
// written by codes, 0 for 0, +-1 for +-a, +-2 for +-b: corner
// 4k + (sign of the a part < 0) + 2 (sign of the b part < 0) is
// (0, +-1, +-2) shifted k places to the right, k = 0, 1, 2:
//   0 .. 3  (0, +-a, +-b)    4 .. 7  (+-b, 0, +-a)    8 .. 11  (+-a, +-b, 0).
constexpr float kA = 0.52573111f;  // 1 / sqrt(1 + phi^2)
constexpr float kB = 0.85065081f;  // phi / sqrt(1 + phi^2)

struct Codes {
    int c[3];
};

constexpr Codes CornerCodes(int v)
{
    const int k = v / 4;
    const int base[3] = {0, (v & 1) != 0 ? -1 : 1, (v & 2) != 0 ? -2 : 2};
    Codes out{};
    for (int d = 0; d < 3; ++d) {
        out.c[d] = base[(d - k + 3) % 3];
    }
    return out;
}

constexpr int CornerOfCodes(const Codes& codes)
{
    for (int v = 0; v < 12; ++v) {
        const Codes c = CornerCodes(v);
        if (c.c[0] == codes.c[0] && c.c[1] == codes.c[1] && c.c[2] == codes.c[2]) {
            return v;
        }
    }
    return -1;
}

// A symmetry of the icosahedron that is exact in floats: shift the
// coordinates `shift` places to the right, then flip the signs. Its
// determinant is the product of the signs.
struct Symmetry {
    int shift;
    int sign[3];
};

constexpr Codes Apply(const Symmetry& g, const Codes& p)
{
    Codes out{};
    for (int d = 0; d < 3; ++d) {
        out.c[d] = g.sign[d] * p.c[(d - g.shift + 3) % 3];
    }
    return out;
}

// The twenty faces, corners counter-clockwise seen from outside: the images
// of two faces under the 24 symmetries, first those of (0, 4, 8) (around
// (1, 1, 1)), then those of (0, 1, 4) (across the edge from (0, a, b) to
// (0, -a, b)), each face once, in the order the symmetries are counted
// (shift 0 .. 2, then the signs as the bits of 0 .. 7). A face made by a
// symmetry that mirrors lists the images of its model's corners A, C, B, to
// keep the winding; its grid is then the model's mirrored in each row.
struct Face {
    int corner[3];
    int model;  // 0 or 1
    Symmetry g;
    bool mirrored;
};

struct Faces {
    Face face[20];
    int count;
};

constexpr int kModels[2][3] = {{0, 4, 8}, {0, 1, 4}};

constexpr Faces MakeFaces()
{
    const auto& models = kModels;
    Faces f{};
    for (int m = 0; m < 2; ++m) {
        for (int shift = 0; shift < 3; ++shift) {
            for (int bits = 0; bits < 8; ++bits) {
                const Symmetry g = {shift, {(bits & 1) != 0 ? -1 : 1, (bits & 2) != 0 ? -1 : 1, (bits & 4) != 0 ? -1 : 1}};
                const bool mirrored = g.sign[0] * g.sign[1] * g.sign[2] < 0;
                int corner[3] = {};
                for (int i = 0; i < 3; ++i) {
                    corner[i] = CornerOfCodes(Apply(g, CornerCodes(models[m][i])));
                }
                if (mirrored) {
                    const int b = corner[1];
                    corner[1] = corner[2];
                    corner[2] = b;
                }
                bool seen = false;
                for (int k = 0; k < f.count; ++k) {
                    const int* c = f.face[k].corner;
                    int shared = 0;
                    for (int i = 0; i < 3; ++i) {
                        shared += int(c[i] == corner[0] || c[i] == corner[1] || c[i] == corner[2]);
                    }
                    seen = seen || shared == 3;
                }
                if (!seen && f.count < 20) {
                    f.face[f.count++] = {{corner[0], corner[1], corner[2]}, m, g, mirrored};
                }
            }
        }
    }
    return f;
}

constexpr Faces kFaces = MakeFaces();
static_assert(kFaces.count == 20, "the two models' images are the icosahedron's twenty faces");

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

geom::Vec3f Corner(int v)
{
    const Codes codes = CornerCodes(v);
    float p[3];
    for (int d = 0; d < 3; ++d) {
        const int c = codes.c[d];
        p[d] = c == 0 ? 0.0f : (c == 1 ? kA : c == -1 ? -kA : c == 2 ? kB : -kB);
    }
    return {p[0], p[1], p[2]};
}

// The midpoint of a and b projected onto the unit sphere. The same bits for
// (a, b) and (b, a), and it commutes with the symmetries: the squares are
// summed smallest first, whatever their order.
inline geom::Vec3f Midpoint(const geom::Vec3f& a, const geom::Vec3f& b)
{
    const float x = a.x + b.x, y = a.y + b.y, z = a.z + b.z;
    float s0 = x * x, s1 = y * y, s2 = z * z;
    if (s0 > s1) std::swap(s0, s1);
    if (s1 > s2) std::swap(s1, s2);
    if (s0 > s1) std::swap(s0, s1);
    const float length = std::sqrt((s0 + s1) + s2);
    return {x / length, y / length, z / length};
}

// Writes `count` points from `source` (every `step`-th) with a face's
// symmetry applied, its coordinates shifted Shift places to the right and
// their signs flipped (sign * x + 0, so that a zero stays +0, as the
// midpoints make it), as vertices first, first + 1, ...; their texture
// coordinates (textured) at column fractions fraction[c0 + i] of a row at
// fraction fr. Each point is loaded as four floats, the fourth (the next
// point's x) unused, and each vertex goes out in two wide stores
// (PutPacked). The writer comes by value: through a reference its pointer
// would be loaded again after every store.
template <int Shift, class Out>
void PutRun(const Out out, int first, const geom::Vec3f* source, int step, int count, const float (&sign)[3],
            const float* fraction, int c0, float fr)
{
    static_assert(sizeof(geom::Vec3f) == 3 * sizeof(float), "points packed as three floats");
    const geom::Float4 signs = {sign[0], sign[1], sign[2], sign[0]};
    const geom::Float4 zero = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < count; ++i) {
        geom::Float4 q;
        std::memcpy(&q, source + i * step, sizeof q);
        if constexpr (Shift == 0) {
            q = __builtin_shufflevector(q, q, 0, 1, 2, 0);
        } else if constexpr (Shift == 1) {
            q = __builtin_shufflevector(q, q, 2, 0, 1, 2);
        } else {
            q = __builtin_shufflevector(q, q, 1, 2, 0, 1);
        }
        q = signs * q + zero;  // position, and the normal's x
        out.PutPacked(first + i, q, __builtin_shufflevector(q, q, 1, 2), (0.5f - 0.5f * fr) + fraction[c0 + i],
                      1.0f - fr);
    }
}

int GridIndex(int r, int c)
{
    return r * (r + 1) / 2 + c;
}

// Model face m's grid (see FillBuffers), level by level, h the step of the
// points made so far: the new points halve each side of the triangles of
// step h. Along the rows of the level before, between its points; then on
// the new rows, below a point (c a multiple of h) or diagonally between two.
void FillModelGrid(const int (&corner)[3], int n, geom::Vec3f* grid)
{
    grid[GridIndex(0, 0)] = Corner(corner[0]);
    grid[GridIndex(n, 0)] = Corner(corner[1]);
    grid[GridIndex(n, n)] = Corner(corner[2]);
    const auto mid = [&](int r, int c, int r0, int c0, int r1, int c1) {
        grid[GridIndex(r, c)] = Midpoint(grid[GridIndex(r0, c0)], grid[GridIndex(r1, c1)]);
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
}

// The two model grids, each with one point past its last: PutRun loads four
// floats from each point, the fourth the next point's x.
using ModelGrids = geom::Vec3f[2][kMaxGridPoints + 1];

// Writes the face's points from its model's source[0], source[step], ... as
// vertices first, first + 1, ... (see PutRun).
template <class Out>
void PutPoints(const Out& out, const Face& face, int first, const geom::Vec3f* source, int step, int count,
               const float* fraction, int c0, float fr)
{
    const float sign[3] = {float(face.g.sign[0]), float(face.g.sign[1]), float(face.g.sign[2])};
    switch (face.g.shift) {
    case 0: PutRun<0>(out, first, source, step, count, sign, fraction, c0, fr); break;
    case 1: PutRun<1>(out, first, source, step, count, sign, fraction, c0, fr); break;
    default: PutRun<2>(out, first, source, step, count, sign, fraction, c0, fr); break;
    }
}

// With texture coordinates a face's points are numbered row by row, so each
// row is one run of vertices (a mirrored face reads its model's row
// backwards) and each pair of rows one strip of quads and a last triangle.
template <class Out>
void FillTextured(const Out& out, geom::TriangleWriter& triangles, const ModelGrids& model,
                  const float* fraction, int n)
{
    const int G = (n + 1) * (n + 2) / 2;
    for (int f = 0; f < 20; ++f) {
        const Face& face = kFaces.face[f];
        const geom::Vec3f* grid = model[face.model];
        for (int r = 0; r <= n; ++r) {
            const geom::Vec3f* source = grid + GridIndex(r, face.mirrored ? r : 0);
            PutPoints(out, face, f * G + GridIndex(r, 0), source, face.mirrored ? -1 : 1, r + 1, fraction, 0,
                      fraction[r]);
        }
        for (int r = 0; r < n; ++r) {
            const int a = f * G + GridIndex(r, 0), b = f * G + GridIndex(r + 1, 0);
            triangles.PutQuads(r, {a, b, b + 1}, {a, b + 1, a + 1});
            triangles.Put(uint32_t(a + r), uint32_t(b + r), uint32_t(b + r + 1));
        }
    }
}

// Without them every point is written once: the corners, then per face the
// edges it owns, each one run of vertices in the edge's own numbering, and
// its inner rows, each one run. The triangles take the border points'
// numbers from a table, filled side by side.
template <class Out>
void FillPlain(const Out& out, geom::TriangleWriter& triangles, const ModelGrids& model,
               const float* fraction, int n)
{
    const int edgeBase = 12;
    const int innerBase = 12 + 30 * (n - 1);
    const int innerPerFace = (n - 1) * (n - 2) / 2;
    for (int v = 0; v < 12; ++v) {
        const geom::Vec3f p = Corner(v);
        out.Put(v, p, p, 0.0f, 0.0f);
    }
    // Each model's points along its sides c = 0 and c = r, one after the
    // other as they are along its side r = n.
    geom::Vec3f column[2][kMaxSteps + 1];
    geom::Vec3f diagonal[2][kMaxSteps + 1];
    for (int m = 0; m < 2; ++m) {
        for (int k = 0; k <= n; ++k) {
            column[m][k] = model[m][GridIndex(k, 0)];
            diagonal[m][k] = model[m][GridIndex(k, k)];
        }
    }
    uint32_t number[kMaxGridPoints];
    for (int f = 0; f < 20; ++f) {
        const Face& face = kFaces.face[f];
        const geom::Vec3f* grid = model[face.model];
        // Side s (A-B, B-C, A-C) from its first corner (A, B, A): its point
        // k = 0 .. n is the model's along[s][k * alongStep[s]]. A mirrored
        // face swaps the model's sides c = 0 and c = r and reads its row
        // r = n backwards.
        const geom::Vec3f* along[3] = {face.mirrored ? diagonal[face.model] : column[face.model],
                                       grid + GridIndex(n, face.mirrored ? n : 0),
                                       face.mirrored ? column[face.model] : diagonal[face.model]};
        const int alongStep[3] = {1, face.mirrored ? -1 : 1, 1};
        const int from[3] = {face.corner[0], face.corner[1], face.corner[0]};
        int number0[3];  // point k of side s is vertex number0[s] + numberStep[s] k
        int numberStep[3];
        for (int s = 0; s < 3; ++s) {
            const int e = kEdges.ofFace[f][s];
            const int first = edgeBase + e * (n - 1);
            const bool forward = kEdges.a[e] == from[s];  // the edge counted from the side's first corner
            number0[s] = forward ? first - 1 : first + n - 1;
            numberStep[s] = forward ? 1 : -1;
            if (kEdges.owner[e] == f) {
                // Vertex first + j is point k = j + 1 of the side, or n - 1 - j.
                const int k0 = forward ? 1 : n - 1;
                PutPoints(out, face, first, along[s] + k0 * alongStep[s], numberStep[s] * alongStep[s], n - 1,
                          fraction, 0, 0.0f);
            }
        }
        number[GridIndex(0, 0)] = static_cast<uint32_t>(face.corner[0]);
        number[GridIndex(n, 0)] = static_cast<uint32_t>(face.corner[1]);
        number[GridIndex(n, n)] = static_cast<uint32_t>(face.corner[2]);
        for (int k = 1; k < n; ++k) {
            number[GridIndex(k, 0)] = static_cast<uint32_t>(number0[0] + numberStep[0] * k);
            number[GridIndex(n, k)] = static_cast<uint32_t>(number0[1] + numberStep[1] * k);
            number[GridIndex(k, k)] = static_cast<uint32_t>(number0[2] + numberStep[2] * k);
        }
        // The inner points of each row, their numbers running on by one.
        for (int r = 2; r < n; ++r) {
            const int first = innerBase + f * innerPerFace + (r - 1) * (r - 2) / 2;
            uint32_t* row = number + GridIndex(r, 1);
            for (int c = 0; c < r - 1; ++c) {
                row[c] = static_cast<uint32_t>(first + c);
            }
            const geom::Vec3f* source = grid + GridIndex(r, face.mirrored ? r - 1 : 1);
            PutPoints(out, face, first, source, face.mirrored ? -1 : 1, r - 1, fraction, 1, fraction[r]);
        }

        for (int r = 0; r < n; ++r) {
            const uint32_t* row = number + GridIndex(r, 0);
            const uint32_t* below = number + GridIndex(r + 1, 0);
            const auto pair = [&](int c) {
                triangles.Put(row[c], below[c], below[c + 1]);
                triangles.Put(row[c], below[c + 1], row[c + 1]);
            };
            // Between two rows of inner points (c = 1 .. r-2) the numbers
            // run on by one, as along a quad strip.
            const bool inner = r >= 2 && r + 1 < n;
            int c = 0;
            for (; c < r && !(inner && c == 1); ++c) {
                pair(c);
            }
            if (inner) {
                const int a = int(row[1]), b = int(below[1]), b1 = int(below[2]), a1 = int(row[2]);
                triangles.PutQuads(r - 2, {a, b, b1}, {a, b1, a1});
                for (c = r - 1; c < r; ++c) {
                    pair(c);
                }
            }
            triangles.Put(row[r], below[r], below[r + 1]);
        }
    }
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
// grid triangle), projected onto the unit sphere. The points of an edge of
// the icosahedron depend only on that edge, so both faces on it get them
// with the same bits. Only the two model faces are computed so; every
// other face is a model's image under its symmetry, which gives the same
// bits as computing it (see Midpoint and PutRun). Normals are the positions.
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
// edges: point (r, c) of face f is f G + r(r+1)/2 + c, G = (n+1)(n+2)/2, and
// every face carries the same triangle of the texture, A at (0.5, 1), B at
// (0, 0), C at (1, 0). Vertices 10 (n+1)(n+2): 60, 120, 300 ... 42900.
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
    ModelGrids model;
    for (int m = 0; m < 2; ++m) {
        FillModelGrid(kModels[m], n, model[m]);
        model[m][(n + 1) * (n + 2) / 2] = {0.0f, 0.0f, 0.0f};
    }
    float fraction[kMaxSteps + 1];
    for (int k = 0; k <= n; ++k) {
        fraction[k] = geom::Fraction(k, n);
    }
    geom::TriangleWriter triangles(indexData);
    geom::WithVertexWriter(vertexData, posOffset, normalOffset, texOffset, stride, [&](const auto& out) {
        if (texOffset >= 0) {
            FillTextured(out, triangles, model, fraction, n);
        } else {
            FillPlain(out, triangles, model, fraction, n);
        }
    });
}
