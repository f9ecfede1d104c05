#pragma once

#include "geom/GlGeomBase.h"

// A ring torus around the y axis: tube centre line the unit circle in y = 0,
// tube radius minorRadius, ringCount rings around y, sideCount sides around
// the tube.
class GlGeomTorus : public GlGeomBase {
public:
    int sideCount;
    int ringCount;
    float minorRadius;
    bool buffersReady = false;

    GlGeomTorus(int sides, int rings, float minorRadius);

    // No-op when all three equal the stored values; otherwise stores the
    // counts clamped to [3, 255] and the radius, and clears buffersReady.
    void Remesh(int sides, int rings, float minorRadius);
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
