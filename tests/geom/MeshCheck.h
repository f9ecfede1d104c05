#pragma once

#include "geom/GlGeomBase.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// GL-free checks of a shape generator: FillBuffers runs into plain arrays
// with guard bands, and the result is compared with reference values and
// checked for the properties every closed, outward-wound mesh has.

struct VertexLayout {
    const char* name;
    int pos;
    int normal;  // -1: not stored
    int tex;     // -1: not stored
    int stride;
    bool Textured() const { return tex >= 0; }
};

// The four layouts SetupBuffers uses, then layouts with gaps between the
// attributes or the position moved, one per combination of attributes.
const std::vector<VertexLayout>& AllLayouts();

// Pairs of counts for sweeps over two-count shapes: every pair of small
// counts from 1, the scene's largest resolution (80), the 255 limit and 300
// (past the limit, for shapes constructed with it) each against small
// counts, and those three against themselves.
std::vector<std::array<int, 2>> CountPairs();

using Vec3 = std::array<float, 3>;

struct MeshVertex {
    Vec3 pos;
    Vec3 normal;
    std::array<float, 2> tex;
};

class GeneratedMesh {
public:
    // Calls shape.FillBuffers for the layout into arrays sized by the shape's
    // counts, surrounded by sentinel-filled guard bands.
    GeneratedMesh(const GlGeomBase& shape, const VertexLayout& layout);

    const VertexLayout& Layout() const { return layout_; }
    int VertexCount() const { return vertexCount_; }
    int IndexCount() const { return indexCount_; }
    // The stored attributes of vertex v; those not stored read as 0.
    MeshVertex At(int v) const;
    uint32_t Index(int k) const { return indices_[kGuard + k]; }

    // The guards are untouched, every stored float and every index was
    // written, and the gaps between attributes were left alone.
    ::testing::AssertionResult WroteExactlyItsRanges() const;
    // Nothing at all was written, guards or not.
    ::testing::AssertionResult WroteNothing() const;

private:
    static constexpr int kGuard = 64;
    VertexLayout layout_;
    int vertexCount_;
    int indexCount_;
    std::vector<float> floats_;
    std::vector<uint32_t> indices_;
};

// Bit-for-bit equality, so that -0 differs from 0 and NaNs are caught.
bool SameBits(float a, float b);
bool SameBits(const Vec3& a, const Vec3& b);

// Every stored attribute of every vertex equals the reference bit for bit.
::testing::AssertionResult MatchesVertices(const GeneratedMesh& mesh,
                                           const std::vector<MeshVertex>& expected);
::testing::AssertionResult MatchesIndices(const GeneratedMesh& mesh,
                                          const std::vector<uint32_t>& expected);

// Every index is below the vertex count and every vertex is used.
::testing::AssertionResult IndicesInRangeAndAllUsed(const GeneratedMesh& mesh);

// No directed edge occurs twice (consistent winding, no repeated triangle);
// with `closed`, every edge also occurs reversed (no holes, no seams).
::testing::AssertionResult EdgesConsistent(const GeneratedMesh& mesh, bool closed);

// Every triangle's right-hand normal points away from innerPoint(centroid):
// the centre of a convex solid, or the nearest point of a tube's centre line.
::testing::AssertionResult FacesOutward(const GeneratedMesh& mesh,
                                        const std::function<Vec3(const Vec3&)>& innerPoint);

// Every stored normal has length 1 within tolerance.
::testing::AssertionResult UnitNormals(const GeneratedMesh& mesh, double tolerance = 1e-6);
