#pragma once

#include "geom/GlGeomBase.h"

// The unit sphere around the origin, poles on the y axis, in sliceCount slices
// around y and stackCount stacks from the south pole to the north pole.
class GlGeomSphere : public GlGeomBase {
public:
    int sliceCount;
    int stackCount;
    int builtSliceCount = 0;  // the counts Draw last built with
    int builtStackCount = 0;

    GlGeomSphere(int slices, int stacks);

    // Stores the counts clamped to [3, 255]; Draw finds the change.
    void Remesh(int slices, int stacks);
    // Rebuilds (with the locations of the last SetupBuffers) when the counts
    // differ from the built ones or the last build failed, records the
    // counts once a build succeeds, then draws.
    void Draw();

    std::int64_t NumIndices() const override;
    std::int64_t NumVerticesTextured() const override;
    std::int64_t NumVerticesPlain() const override;
    // Writes nothing when a count is below 1.
    void FillBuffers(float* vertexData, uint32_t* indexData, int posOffset, int normalOffset,
                     int texOffset, int stride) const override;
    // The base build alone: it records no counts (Draw does).
    void SetupBuffers(int posLoc, int normalLoc, int texLoc) override;
};
