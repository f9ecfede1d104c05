#include "geom/GlGeomBox.h"
#include "geom/GlGeomCone.h"
#include "geom/GlGeomCylinder.h"
#include "geom/GlGeomIcosphere.h"
#include "geom/GlGeomPlane.h"
#include "geom/GlGeomSphere.h"
#include "geom/GlGeomTorus.h"
#include "geom/FloorMesh.h"
#include "geom/SurfaceMesh.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

// Every mesh is checked against a fingerprint recorded once, from the
// generators built for the baseline x86-64 target. The other generator tests
// compare with reference values computed by code built with the same flags,
// so they cannot see a change of rounding that a compiler option brings
// (fused multiply-adds, say); these fixed numbers can. A changed generator
// that means to change its output must record new ones.

namespace {

// FNV-1a, 64 bits, over the bytes of each 32-bit word (its bit pattern, least
// significant byte first), so the value does not depend on the byte order.
class Fingerprint {
public:
    void Add(uint32_t word)
    {
        for (int b = 0; b < 4; ++b) {
            hash_ = (hash_ ^ ((word >> (8 * b)) & 0xffu)) * 0x100000001b3u;
        }
    }
    void Add(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        Add(bits);
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325u;
};

uint64_t FingerprintOf(const std::vector<float>& vertices, const std::vector<uint32_t>& indices)
{
    Fingerprint f;
    for (float v : vertices) {
        f.Add(v);
    }
    for (uint32_t i : indices) {
        f.Add(i);
    }
    return f.Value();
}

// Scene layout (position, normal) or every attribute (position, normal,
// texture coordinates), as SetupBuffers would lay them out.
uint64_t ShapeFingerprint(const GlGeomBase& shape, bool textured)
{
    const int stride = textured ? 8 : 6;
    const auto vertexCount = textured ? shape.NumVerticesTextured() : shape.NumVerticesPlain();
    std::vector<float> vertices(static_cast<size_t>(vertexCount) * stride);
    std::vector<uint32_t> indices(static_cast<size_t>(shape.NumIndices()));
    shape.FillBuffers(vertices.data(), indices.data(), 0, 3, textured ? 6 : -1, stride);
    return FingerprintOf(vertices, indices);
}

uint64_t SceneMeshFingerprint(int vertexFloats, int indexCount,
                              void (*generate)(int, float*, uint32_t*), int n)
{
    std::vector<float> vertices(static_cast<size_t>(vertexFloats));
    std::vector<uint32_t> indices(static_cast<size_t>(indexCount));
    generate(n, vertices.data(), indices.data());
    return FingerprintOf(vertices, indices);
}

enum class Mesh { Floor, Surface, Sphere, Cylinder, Torus, Cone, Box, SmoothBox, Plane, Icosphere };

struct FingerprintCase {
    Mesh mesh;
    int n;          // resolution; a shape's every count
    bool textured;  // shapes only: the numbering with seam copies
    uint64_t expected;
};

// The scene's shapes have their counts all equal, the torus its tube radius;
// 80 is the largest mesh resolution, 255 the largest count Remesh keeps.
const FingerprintCase kCases[] = {
    {Mesh::Floor, 3, false, 0x80cd0a7e4e9d56c5},
    {Mesh::Floor, 4, false, 0xd5c1976034e63009},
    {Mesh::Floor, 80, false, 0x7b439182be271ad2},
    {Mesh::Surface, 3, false, 0x1d5e46a3b1256fe7},
    {Mesh::Surface, 4, false, 0x2b169af66828ac31},
    {Mesh::Surface, 80, false, 0xae10996340b828d3},
    {Mesh::Sphere, 3, false, 0xcf57f820de2f504d},
    {Mesh::Sphere, 3, true, 0xbd1fe608e359a07a},
    {Mesh::Sphere, 6, false, 0x8a0d5c691f43d5e1},
    {Mesh::Sphere, 6, true, 0x98c2cd51430b39d5},
    {Mesh::Sphere, 80, false, 0xf2d225b42e334ebd},
    {Mesh::Sphere, 80, true, 0xb653cca9f28b56da},
    {Mesh::Sphere, 255, false, 0xd5d0c46b74da6fec},
    {Mesh::Sphere, 255, true, 0xfb4fa24f12eef11c},
    {Mesh::Cylinder, 3, false, 0x02d162370daeb7e2},
    {Mesh::Cylinder, 3, true, 0xaa9593506e2ffa23},
    {Mesh::Cylinder, 6, false, 0x9ee036f02bf6f2dd},
    {Mesh::Cylinder, 6, true, 0x2ec145251d6214ed},
    {Mesh::Cylinder, 80, false, 0xad142d2c975c8bf0},
    {Mesh::Cylinder, 80, true, 0x75df21adee3bd638},
    {Mesh::Cylinder, 255, false, 0xb353a1e8217b8166},
    {Mesh::Cylinder, 255, true, 0x4658677e0b0c1160},
    {Mesh::Torus, 3, false, 0x5f20511b4383fbbd},
    {Mesh::Torus, 3, true, 0x1cd364aefce55212},
    {Mesh::Torus, 6, false, 0x99787539eb72ef5b},
    {Mesh::Torus, 6, true, 0x15778de665b93919},
    {Mesh::Torus, 80, false, 0x0bbec9717fbf65be},
    {Mesh::Torus, 80, true, 0x266d5a6747d2bab4},
    {Mesh::Torus, 255, false, 0x61ba5d71ba5f5b05},
    {Mesh::Torus, 255, true, 0x6510b2280a485a77},
    // The shape lab's: the box's segments up to its 64, the icosphere's n
    // its subdivisions.
    {Mesh::Cone, 3, false, 0x15973a0ff37ae271},
    {Mesh::Cone, 3, true, 0x723a790791e0462f},
    {Mesh::Cone, 80, false, 0x53f55850befc986c},
    {Mesh::Cone, 255, false, 0xe650ef89466ced5b},
    {Mesh::Cone, 255, true, 0x8859f9b60bcc8f32},
    {Mesh::Box, 1, false, 0x3790624fd18ce5e5},
    {Mesh::Box, 7, true, 0x630efd9f44514ef5},
    {Mesh::Box, 64, false, 0x4954ca56fc47f267},
    {Mesh::SmoothBox, 1, false, 0x44ded0a435940095},
    {Mesh::SmoothBox, 7, true, 0x7efeaab87d73f075},
    {Mesh::SmoothBox, 64, false, 0x15e353cd7f96bde4},
    {Mesh::SmoothBox, 64, true, 0x0c3574c341a366c7},
    {Mesh::Plane, 3, false, 0x737e1586aa4a60be},
    {Mesh::Plane, 80, true, 0x6d1327d8335d32df},
    {Mesh::Plane, 255, false, 0xb5b79d20299550ef},
    {Mesh::Icosphere, 0, false, 0xae0c635b49ca81b5},
    {Mesh::Icosphere, 1, true, 0x45c64e8d12b8c0e5},
    {Mesh::Icosphere, 3, false, 0x40479af5c295ddb1},
    {Mesh::Icosphere, 6, false, 0x53e4dc2d9bf5d97d},
    {Mesh::Icosphere, 6, true, 0x0033e8b8455e2e2b},
};

const char* NameOf(Mesh mesh)
{
    switch (mesh) {
    case Mesh::Floor: return "floor";
    case Mesh::Surface: return "surface";
    case Mesh::Sphere: return "sphere";
    case Mesh::Cylinder: return "cylinder";
    case Mesh::Torus: return "torus";
    case Mesh::Cone: return "cone";
    case Mesh::Box: return "box";
    case Mesh::SmoothBox: return "smooth box";
    case Mesh::Plane: return "plane";
    case Mesh::Icosphere: return "icosphere";
    }
    return "?";
}

uint64_t Compute(const FingerprintCase& c)
{
    const int n = c.n;
    switch (c.mesh) {
    case Mesh::Floor:
        return SceneMeshFingerprint(3 * FloorVertexCount(n), FloorIndexCount(n), GenerateFloor, n);
    case Mesh::Surface:
        return SceneMeshFingerprint(6 * SurfaceVertexCount(n), SurfaceIndexCount(n), GenerateSurface, n);
    case Mesh::Sphere:
        return ShapeFingerprint(GlGeomSphere(n, n), c.textured);
    case Mesh::Cylinder:
        return ShapeFingerprint(GlGeomCylinder(n, n, n), c.textured);
    case Mesh::Torus:
        return ShapeFingerprint(GlGeomTorus(n, n, 0.05f), c.textured);
    case Mesh::Cone:
        return ShapeFingerprint(GlGeomCone(n, n), c.textured);
    case Mesh::Box:
        return ShapeFingerprint(GlGeomBox(n, false), c.textured);
    case Mesh::SmoothBox:
        return ShapeFingerprint(GlGeomBox(n, true), c.textured);
    case Mesh::Plane:
        return ShapeFingerprint(GlGeomPlane(n, n), c.textured);
    case Mesh::Icosphere:
        return ShapeFingerprint(GlGeomIcosphere(n), c.textured);
    }
    return 0;
}

TEST(MeshFingerprint, EveryMeshMatchesItsRecordedBits)
{
    for (const FingerprintCase& c : kCases) {
        const uint64_t actual = Compute(c);
        EXPECT_EQ(actual, c.expected) << NameOf(c.mesh) << " " << c.n
                                      << (c.textured ? " textured" : "") << ": now 0x" << std::hex
                                      << actual;
    }
}

}  // namespace
