#pragma once

#include "scene/SceneMeshArrays.h"
#include "scene/VertexPick.h"

#include <cstddef>
#include <cstdint>

// The vertex inspector: the vertex under the pointer, picked on the CPU
// (scene/VertexPick.h) from the shown meshes as the frame draws them, and
// its text. No GL.

// The last pick, and the mesh of the vertex it found.
extern PickedVertex inspectedVertex;
extern SceneMesh inspectedMesh;

// Picks at pixel (x, y) from the top left of a width x height framebuffer
// from shownMeshes (UpdateShownMeshes first) as drawn now: at viewMatrix,
// projMatrix and animPhase, the playback's first triangles while it is on,
// culling as cullEnabled says. Stores the pick in inspectedVertex and
// returns it. Allocates only when the meshes changed since the last pick.
const PickedVertex& PickShownVertex(double x, double y, int width, int height);

// "sphere vertex 1: position (0, 1, 0) normal (0, 1, 0)", then " texture
// coordinates (0.5, 1)" when the mesh stores them, each number as the OBJ
// export writes it (the shortest text that reads back to the same float).
// Writes at most `size` characters with the terminating zero into `text`
// (256 hold any vertex) and returns the length.
size_t DescribeVertex(const MeshArrays& mesh, uint32_t vertex, char* text, size_t size);
