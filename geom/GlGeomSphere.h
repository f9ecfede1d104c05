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
    // Rebuilds when the counts differ from the built ones, then draws.
    void Draw();

    int NumIndices() const override;
    int NumVerticesTextured() const override;
    int NumVerticesPlain() const override;
    void FillBuffers(float* vertexData, uint32_t* indexData, int posOffset, int normalOffset,
                     int texOffset, int stride) const override;
    void SetupBuffers(int posLoc, int normalLoc, int texLoc) override;
};
