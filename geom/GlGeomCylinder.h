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
    bool buffersReady = false;

    GlGeomCylinder(int slices, int stacks, int rings);

    // No-op when all three equal the stored counts; otherwise stores them
    // clamped (slices to [3, 255], stacks and rings to [1, 255]) and clears
    // buffersReady.
    void Remesh(int slices, int stacks, int rings);
    // Rebuilds (with the locations of the last SetupBuffers) unless
    // buffersReady and the last build succeeded, then draws.
    void Draw();

    std::int64_t NumIndices() const override;
    std::int64_t NumVerticesTextured() const override;
    std::int64_t NumVerticesPlain() const override;
    // Writes nothing when a count is below 1.
    void FillBuffers(float* vertexData, uint32_t* indexData, int posOffset, int normalOffset,
                     int texOffset, int stride) const override;
    // The base build; buffersReady tells whether it filled the buffers.
    void SetupBuffers(int posLoc, int normalLoc, int texLoc) override;
};
