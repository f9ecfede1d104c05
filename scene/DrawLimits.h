#pragma once

#include "scene/SceneMesh.h"

#include <cstddef>

// The meshes the frame draws, and how much of each: all of it, or while the
// triangle playback is on, only the indices before an end (the first k drawn
// triangles, geom/TriangleOrder.h). Set once a frame before the passes
// (scene/SceneMeshArrays.h, UpdateShownMeshes) and read by the drawing, so
// that every pass of a frame draws the same part.

struct DrawLimits {
    bool limited = false;  // false: every mesh drawn whole
    size_t end[kDrawnMeshCount] = {};
};
extern DrawLimits drawLimits;
