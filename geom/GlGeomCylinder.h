#pragma once

#include "geom/GlGeomBase.h"

// A closed cylinder of radius 1 around the y axis from y = -1 to 1: the side
// in sliceCount slices and stackCount bands, each cap in the same slices and
// ringCount rings. Caps and side have their own vertices (sharp rim).
class GlGeomCylinder : public GlGeomBase {
public:
    int sliceCount;
    int stackCount;
    int ringCount;

    GlGeomCylinder(int slices, int stacks, int rings);

    // Stores the counts clamped (slices to [3, 255], stacks and rings to
    // [1, 255]); the next Draw builds if they differ from the built ones.
    void Remesh(int slices, int stacks, int rings);

    std::int64_t NumIndices() const override;
    std::int64_t NumVerticesTextured() const override;
    std::int64_t NumVerticesPlain() const override;
    // Writes nothing when a count is below 1.
    void FillBuffers(float* vertexData, uint32_t* indexData, int posOffset, int normalOffset,
                     int texOffset, int stride) const override;

protected:
    Parameters CurrentParameters() const override;
};
