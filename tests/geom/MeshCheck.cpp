/*
 * Runs shape generators into guarded buffers and provides the checks that tests apply to the
 * result. A GeneratedMesh fills its buffers with sentinel values and has the shape write between
 * the guard bands, so untouched elements can be recognised afterwards. The check functions read
 * the mesh back through At and Index and return an assertion result that names the first mismatch
 * they meet. At and Index lookups rely on valid numbers, so tests should run the range checks
 * before those that follow indices to vertices.
 */
#include "tests/geom/MeshCheck.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace {

// A NaN compares unequal even to itself, so this value has to be recognised by its bits and never
// with ==.
constexpr uint32_t kSentinelBits = 0x7FC0DEADu;  // a NaN no generator produces
// Cannot be mistaken for a real index, since vertex counts are ints and this value is larger than
// any int.
constexpr uint32_t kIndexSentinel = 0xDEADBEEFu;

uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float Sentinel()
{
    float f;
    std::memcpy(&f, &kSentinelBits, sizeof f);
    return f;
}

std::string Show(const Vec3& v)
{
    std::ostringstream out;
    // Nine significant digits tell any two different floats apart, so two values that differ in
    // one bit do not print alike.
    out.precision(9);
    out << "(" << v[0] << ", " << v[1] << ", " << v[2] << ")";
    return out.str();
}

struct Vec3d {
    double x, y, z;
};

Vec3d Sub(const Vec3& a, const Vec3& b)
{
    // Widened before subtracting, so that differences between close vertices are not rounded to
    // float.
    return {double(a[0]) - b[0], double(a[1]) - b[1], double(a[2]) - b[2]};
}

}  // namespace

const std::vector<VertexLayout>& AllLayouts()
{
    // Fields are name, position, normal and texture offsets, then stride, all counted in floats;
    // -1 marks an absent attribute. In the first gapped layout, floats 2, 6, 7 and 11 belong to
    // nothing and must stay untouched. Tests pick layouts by position in this list, so new entries
    // belong at the end.
    static const std::vector<VertexLayout> layouts = {
        {"position", 0, -1, -1, 3},
        {"position+normal", 0, 3, -1, 6},
        {"position+tex", 0, -1, 3, 5},
        {"position+normal+tex", 0, 3, 6, 8},
        {"gapped: tex, gap, position, gap, normal", 3, 8, 0, 12},
        {"gapped: position, gap, normal", 0, 4, -1, 7},
        {"gapped: position, gap, tex", 0, -1, 4, 6},
        {"gapped: gap, position", 1, -1, -1, 4},
    };
    return layouts;
}

std::vector<std::array<int, 2>> CountPairs()
{
    const int small[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17};
    const int large[] = {80, 255, 300};
    std::vector<std::array<int, 2>> pairs;
    for (const int a : small) {
        for (const int b : small) {
            pairs.push_back({a, b});
        }
    }
    // Each large count meets a few small ones in both orders, but among the large ones only
    // itself, which limits the number of big meshes.
    for (const int a : large) {
        for (const int b : {1, 2, 3, 4, 7}) {
            pairs.push_back({a, b});
            pairs.push_back({b, a});
        }
        pairs.push_back({a, a});
    }
    return pairs;
}

// The buffer sizes use the two counts, so the class must declare the counts before the buffers:
// members are initialised in declaration order. A negative count is raised to 0, as it would
// otherwise turn into a huge unsigned size.
GeneratedMesh::GeneratedMesh(const GlGeomBase& shape, const VertexLayout& layout)
    : layout_(layout),
      vertexCount_(layout.Textured() ? shape.NumVerticesTextured() : shape.NumVerticesPlain()),
      indexCount_(shape.NumIndices()),
      floats_(2 * kGuard + std::size_t(std::max(vertexCount_, 0)) * layout.stride, Sentinel()),
      indices_(2 * kGuard + std::size_t(std::max(indexCount_, 0)), kIndexSentinel)
{
    // The generator receives pointers just past the leading guard bands, so a write slightly
    // before or after its range lands in a band and not outside the allocation.
    shape.FillBuffers(floats_.data() + kGuard, indices_.data() + kGuard, layout.pos, layout.normal,
                      layout.tex, layout.stride);
}

MeshVertex GeneratedMesh::At(int v) const
{
    const float* p = floats_.data() + kGuard + std::size_t(v) * layout_.stride;
    // Attributes the layout lacks stay zero. The vertex number itself is not checked.
    MeshVertex out{};
    out.pos = {p[layout_.pos], p[layout_.pos + 1], p[layout_.pos + 2]};
    if (layout_.normal >= 0) {
        out.normal = {p[layout_.normal], p[layout_.normal + 1], p[layout_.normal + 2]};
    }
    if (layout_.tex >= 0) {
        out.tex = {p[layout_.tex], p[layout_.tex + 1]};
    }
    return out;
}

::testing::AssertionResult GeneratedMesh::WroteExactlyItsRanges() const
{
    const std::size_t floatEnd = floats_.size() - kGuard;
    for (std::size_t k = 0; k < floats_.size(); ++k) {
        if (k >= std::size_t(kGuard) && k < floatEnd) {
            continue;
        }
        if (Bits(floats_[k]) != kSentinelBits) {
            // Counted from the first vertex float, so a hit in the leading band is reported as a
            // negative number.
            return ::testing::AssertionFailure() << "vertex guard band overwritten at float "
                                                 << long(k) - kGuard;
        }
    }
    // Marks which floats of one vertex the layout stores. Every vertex is then held to this mask
    // in both directions: a stored float left alone is an error, and so is a gap that was written.
    std::vector<bool> stored(layout_.stride, false);
    for (int c = 0; c < 3; ++c) {
        stored[layout_.pos + c] = true;
        if (layout_.normal >= 0) stored[layout_.normal + c] = true;
    }
    if (layout_.tex >= 0) stored[layout_.tex] = stored[layout_.tex + 1] = true;
    for (int v = 0; v < vertexCount_; ++v) {
        for (int f = 0; f < layout_.stride; ++f) {
            const bool written = Bits(floats_[kGuard + std::size_t(v) * layout_.stride + f]) !=
                                 kSentinelBits;
            if (written != stored[f]) {
                return ::testing::AssertionFailure()
                       << "vertex " << v << " float " << f
                       << (written ? " written though not stored" : " not written");
            }
        }
    }
    for (std::size_t k = 0; k < indices_.size(); ++k) {
        const bool inside = k >= std::size_t(kGuard) && k < indices_.size() - kGuard;
        // Inside the range a sentinel means a missing write; outside it, anything else means a
        // stray one. Both errors are the case where the two conditions agree.
        if ((indices_[k] == kIndexSentinel) == inside) {
            return ::testing::AssertionFailure()
                   << (inside ? "index not written: " : "index guard band overwritten: ")
                   << long(k) - kGuard;
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult GeneratedMesh::WroteNothing() const
{
    // Scans the whole buffers, guard bands included, so it holds even when the shape reports room
    // for vertices it must not write.
    for (std::size_t k = 0; k < floats_.size(); ++k) {
        if (Bits(floats_[k]) != kSentinelBits) {
            return ::testing::AssertionFailure() << "float " << long(k) - kGuard << " written";
        }
    }
    for (std::size_t k = 0; k < indices_.size(); ++k) {
        if (indices_[k] != kIndexSentinel) {
            return ::testing::AssertionFailure() << "index " << long(k) - kGuard << " written";
        }
    }
    return ::testing::AssertionSuccess();
}

bool SameBits(float a, float b)
{
    // Stricter than ==, since 0.0 and -0.0 differ here, while a NaN equals another with the same
    // bits.
    return Bits(a) == Bits(b);
}

bool SameBits(const Vec3& a, const Vec3& b)
{
    return SameBits(a[0], b[0]) && SameBits(a[1], b[1]) && SameBits(a[2], b[2]);
}

::testing::AssertionResult MatchesVertices(const GeneratedMesh& mesh,
                                           const std::vector<MeshVertex>& expected)
{
    // Compared first, so that expected[v] stays in bounds below.
    if (int(expected.size()) != mesh.VertexCount()) {
        return ::testing::AssertionFailure() << "vertex count " << mesh.VertexCount()
                                             << ", expected " << expected.size();
    }
    const VertexLayout& layout = mesh.Layout();
    for (int v = 0; v < mesh.VertexCount(); ++v) {
        const MeshVertex got = mesh.At(v);
        const MeshVertex& want = expected[v];
        if (!SameBits(got.pos, want.pos)) {
            return ::testing::AssertionFailure() << "vertex " << v << " position " << Show(got.pos)
                                                 << ", expected " << Show(want.pos);
        }
        // The expected vertices may carry every attribute; those absent from the layout are
        // skipped, because At returns zeros for them.
        if (layout.normal >= 0 && !SameBits(got.normal, want.normal)) {
            return ::testing::AssertionFailure() << "vertex " << v << " normal " << Show(got.normal)
                                                 << ", expected " << Show(want.normal);
        }
        if (layout.tex >= 0 &&
            !(SameBits(got.tex[0], want.tex[0]) && SameBits(got.tex[1], want.tex[1]))) {
            return ::testing::AssertionFailure()
                   << "vertex " << v << " texture coordinates (" << got.tex[0] << ", "
                   << got.tex[1] << "), expected (" << want.tex[0] << ", " << want.tex[1] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MatchesIndices(const GeneratedMesh& mesh,
                                          const std::vector<uint32_t>& expected)
{
    if (int(expected.size()) != mesh.IndexCount()) {
        return ::testing::AssertionFailure() << "index count " << mesh.IndexCount()
                                             << ", expected " << expected.size();
    }
    for (int k = 0; k < mesh.IndexCount(); ++k) {
        // The order within a triangle counts as well: 2, 1, 0 in place of 0, 2, 1 is reported,
        // although both draw the same face.
        if (mesh.Index(k) != expected[k]) {
            return ::testing::AssertionFailure() << "index " << k << " (triangle " << k / 3
                                                 << ") is " << mesh.Index(k) << ", expected "
                                                 << expected[k];
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult IndicesInRangeAndAllUsed(const GeneratedMesh& mesh)
{
    if (mesh.IndexCount() % 3 != 0) {
        return ::testing::AssertionFailure() << mesh.IndexCount() << " indices: not whole triangles";
    }
    std::vector<bool> used(mesh.VertexCount(), false);
    for (int k = 0; k < mesh.IndexCount(); ++k) {
        const uint32_t v = mesh.Index(k);
        // Has to come before the write to used[v], which is not bounds-checked.
        if (v >= uint32_t(mesh.VertexCount())) {
            return ::testing::AssertionFailure() << "index " << k << " is " << v << ", not below "
                                                 << mesh.VertexCount();
        }
        used[v] = true;
    }
    const auto unused = std::find(used.begin(), used.end(), false);
    if (unused != used.end()) {
        return ::testing::AssertionFailure() << "vertex " << (unused - used.begin())
                                             << " is used by no triangle";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult EdgesConsistent(const GeneratedMesh& mesh, bool closed)
{
    std::vector<uint64_t> edges;
    edges.reserve(mesh.IndexCount());
    for (int t = 0; t + 2 < mesh.IndexCount(); t += 3) {
        const uint32_t v[3] = {mesh.Index(t), mesh.Index(t + 1), mesh.Index(t + 2)};
        for (int e = 0; e < 3; ++e) {
            // Packs a directed edge with its start in the upper 32 bits and its end in the lower.
            // Triangle 0, 2, 1 yields 0 -> 2, 2 -> 1 and 1 -> 0.
            edges.push_back(uint64_t(v[e]) << 32 | v[(e + 1) % 3]);
        }
    }
    std::sort(edges.begin(), edges.end());
    // Neighbours with the same winding run along their shared edge in opposite directions. A
    // directed edge found twice therefore means a flipped or duplicated triangle, or more than two
    // faces on one edge. Sorting puts equal edges side by side and also serves the binary search
    // below.
    const auto repeated = std::adjacent_find(edges.begin(), edges.end());
    if (repeated != edges.end()) {
        return ::testing::AssertionFailure() << "directed edge " << (*repeated >> 32) << " -> "
                                             << (*repeated & 0xFFFFFFFFu) << " occurs twice";
    }
    if (closed) {
        for (const uint64_t e : edges) {
            // Swaps the two halves, turning 1 -> 0 into 0 -> 1. Neighbours are matched by vertex
            // number, so coincident vertices with different numbers count as an open border.
            const uint64_t reverse = (e & 0xFFFFFFFFu) << 32 | e >> 32;
            if (!std::binary_search(edges.begin(), edges.end(), reverse)) {
                return ::testing::AssertionFailure() << "edge " << (e >> 32) << " -> "
                                                     << (e & 0xFFFFFFFFu)
                                                     << " has no neighbouring triangle";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FacesOutward(const GeneratedMesh& mesh,
                                        const std::function<Vec3(const Vec3&)>& innerPoint)
{
    for (int t = 0; t + 2 < mesh.IndexCount(); t += 3) {
        const Vec3 a = mesh.At(mesh.Index(t)).pos;
        const Vec3 b = mesh.At(mesh.Index(t + 1)).pos;
        const Vec3 c = mesh.At(mesh.Index(t + 2)).pos;
        const Vec3d u = Sub(b, a);
        const Vec3d w = Sub(c, a);
        // Cross product of two sides, pointing to where the corners appear counterclockwise. For a
        // three-slice bottom cap, triangle 0, 2, 1 gives n.y = -0.866; its centroid lies at y =
        // -1, so seen from the origin the product is +0.866 and the face passes.
        const Vec3d n = {u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
        const Vec3 centroid = {float((double(a[0]) + b[0] + c[0]) / 3),
                               float((double(a[1]) + b[1] + c[1]) / 3),
                               float((double(a[2]) + b[2] + c[2]) / 3)};
        // The inner point is requested for each centroid, so a shape without one suitable centre
        // can return a different point for each face.
        const Vec3d out = Sub(centroid, innerPoint(centroid));
        // Written as a negated comparison so that a NaN fails too, as does a triangle without
        // area, whose product is 0.
        if (!(n.x * out.x + n.y * out.y + n.z * out.z > 0)) {
            return ::testing::AssertionFailure()
                   << "triangle " << t / 3 << " (" << mesh.Index(t) << ", " << mesh.Index(t + 1)
                   << ", " << mesh.Index(t + 2) << ") at " << Show(centroid)
                   << " does not face outwards";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult UnitNormals(const GeneratedMesh& mesh, double tolerance)
{
    // A layout without normals passes, which lets callers run this check on every layout.
    if (mesh.Layout().normal < 0) {
        return ::testing::AssertionSuccess();
    }
    for (int v = 0; v < mesh.VertexCount(); ++v) {
        const Vec3 n = mesh.At(v).normal;
        const double length = std::sqrt(double(n[0]) * n[0] + double(n[1]) * n[1] + double(n[2]) * n[2]);
        // Negated for the same reason as in FacesOutward: a NaN length must not pass.
        if (!(std::fabs(length - 1) <= tolerance)) {
            return ::testing::AssertionFailure() << "vertex " << v << " normal " << Show(n)
                                                 << " has length " << length;
        }
    }
    return ::testing::AssertionSuccess();
}
