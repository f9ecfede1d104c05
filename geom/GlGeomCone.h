#pragma once

#include "geom/GlGeomBase.h"

// A closed cone around the y axis: base of radius 1 at y = -1, apex at
// y = 1. The side in sliceCount slices and stackCount bands, the base a fan
// of the same slices. Base and side have their own vertices (sharp rim), and
// the apex has one copy per slice (see FillBuffers).
class GlGeomCone : public GlGeomBase {
public:
    int sliceCount;
    int stackCount;

    GlGeomCone(int slices, int stacks);

    // Stores the counts clamped (slices to [3, 255], stacks to [1, 255]); the
    // next Draw builds if they differ from the built ones.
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
