#pragma once

#include "geom/GlGeomBase.h"

// The unit sphere as an icosahedron subdivided subdivisionCount times: each
// triangle into four at its edges' midpoints, each midpoint shared by the
// two triangles of its edge and projected onto the sphere. A sphere without
// poles: its triangles are all near the same size.
class GlGeomIcosphere : public GlGeomBase {
public:
    int subdivisionCount;

    explicit GlGeomIcosphere(int subdivisions);

    // Stores the count clamped to [0, kMaxSubdivisions]; the next Draw builds
    // if it differs from the built one.
    void Remesh(int subdivisions);

    // All three are -1 for a count outside [0, kMaxSubdivisions] (possible
    // only through the constructor), so that a build fails without mapping.
    std::int64_t NumIndices() const override;
    std::int64_t NumVerticesTextured() const override;
    std::int64_t NumVerticesPlain() const override;
    // Writes nothing for a count outside [0, kMaxSubdivisions].
    void FillBuffers(float* vertexData, uint32_t* indexData, int posOffset, int normalOffset,
                     int texOffset, int stride) const override;

    // 6 subdivisions give 81920 triangles; the per-face tables of FillBuffers
    // hold that many.
    static constexpr int kMaxSubdivisions = 6;

protected:
    Parameters CurrentParameters() const override;
};
