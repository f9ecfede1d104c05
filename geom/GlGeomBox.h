#pragma once

#include "geom/GlGeomBase.h"

// The cube from -1 to 1 on every axis, each face in segmentCount by
// segmentCount squares. Hard normals by default: each face has its own
// corners, carrying the face's normal. With smoothNormals the faces share
// their border vertices, whose normals average those of the faces meeting
// there: the lesson of why a mesh duplicates vertices.
class GlGeomBox : public GlGeomBase {
public:
    int segmentCount;
    bool smoothNormals;

    GlGeomBox(int segments, bool smooth);

    // Stores the count clamped to [1, 64] and the normals chosen; the next
    // Draw builds if they differ from the built ones.
    void Remesh(int segments, bool smooth);

    // All three are -1 when the count is above kMaxSegments (possible only
    // through the constructor), so that a build fails without mapping.
    std::int64_t NumIndices() const override;
    std::int64_t NumVerticesTextured() const override;
    std::int64_t NumVerticesPlain() const override;
    // Writes nothing when the count is below 1 or above 64 (the most whose
    // per-face table of vertex numbers FillBuffers keeps).
    void FillBuffers(float* vertexData, uint32_t* indexData, int posOffset, int normalOffset,
                     int texOffset, int stride) const override;

    static constexpr int kMaxSegments = 64;

protected:
    Parameters CurrentParameters() const override;
};
