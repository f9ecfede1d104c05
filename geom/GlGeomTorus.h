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

    GlGeomTorus(int sides, int rings, float minorRadius);

    // Stores the counts clamped to [3, 255] and the radius; the next Draw
    // builds if they differ from the built ones.
    void Remesh(int sides, int rings, float minorRadius);

    std::int64_t NumIndices() const override;
    std::int64_t NumVerticesTextured() const override;
    std::int64_t NumVerticesPlain() const override;
    // Writes nothing when a count is below 1.
    void FillBuffers(float* vertexData, uint32_t* indexData, int posOffset, int normalOffset,
                     int texOffset, int stride) const override;

protected:
    Parameters CurrentParameters() const override;
};
