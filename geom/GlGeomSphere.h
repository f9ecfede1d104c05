#pragma once

#include "geom/GlGeomBase.h"

// The unit sphere around the origin, poles on the y axis, in sliceCount slices
// around y and stackCount stacks from the south pole to the north pole.
class GlGeomSphere : public GlGeomBase {
public:
    int sliceCount;
    int stackCount;

    GlGeomSphere(int slices, int stacks);

    // Stores the counts clamped to [3, 255]; the next Draw builds if they
    // differ from the built ones.
    void Remesh(int slices, int stacks);

    std::int64_t NumIndices() const override;
    std::int64_t NumVerticesTextured() const override;
    std::int64_t NumVerticesPlain() const override;
    // Writes nothing when a count is below 1.
    void FillBuffers(float* vertexData, uint32_t* indexData, int posOffset, int normalOffset,
                     int texOffset, int stride) const override;

protected:
    Parameters CurrentParameters() const override;
};
