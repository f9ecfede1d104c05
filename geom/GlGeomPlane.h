#pragma once

#include "geom/GlGeomBase.h"

// The square from -1 to 1 in x and z at y = 0, facing +y: a grid of
// sliceCount columns along x by stackCount rows along z, with texture
// coordinates across it. One-sided: seen from below it is culled.
class GlGeomPlane : public GlGeomBase {
public:
    int sliceCount;
    int stackCount;

    GlGeomPlane(int slices, int stacks);

    // Stores the counts clamped to [1, 255]: unlike a solid, a plane is whole
    // with a single square. The next Draw builds if they differ from the
    // built ones.
    void Remesh(int slices, int stacks);

    std::int64_t NumIndices() const override;
    // No seam: textured or not, the same vertices.
    std::int64_t NumVerticesTextured() const override;
    std::int64_t NumVerticesPlain() const override;
    // Writes nothing when a count is below 1.
    void FillBuffers(float* vertexData, uint32_t* indexData, int posOffset, int normalOffset,
                     int texOffset, int stride) const override;

protected:
    Parameters CurrentParameters() const override;
};
