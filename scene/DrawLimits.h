#pragma once

#include <cstddef>

// The meshes the frame draws, and how much of each: all of it, or while the
// triangle playback is on, only the indices before an end (the first k drawn
// triangles, geom/TriangleOrder.h). Set once a frame before the passes
// (scene/SceneMeshArrays.h, UpdateShownMeshes) and read by the drawing, so
// that every pass of a frame draws the same part.

// The scene's five meshes, then the shape lab's shown shape.
enum class SceneMesh { kFloor, kSurface, kSphere, kCylinder, kTorus, kLabShape };
constexpr int kSceneMeshCount = 6;

struct DrawLimits {
    bool limited = false;  // false: every mesh drawn whole
    size_t end[kSceneMeshCount] = {};
};
extern DrawLimits drawLimits;
