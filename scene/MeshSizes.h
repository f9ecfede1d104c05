#pragma once

#include "scene/SceneMesh.h"

#include <array>
#include <cstdint>

// The scene's meshes as they are drawn this frame, for the control panel's
// "Mesh sizes" table: the shapes' vertices in the textured numbering (seam
// copies counted on their own) while the checker draws them, the plain one
// otherwise, as the vertex numbers count them. No GL.

struct MeshSize {
    const char* name;
    std::int64_t vertices;
    std::int64_t triangles;
};

// Floor, surface, sphere, cylinder, torus, at the current mesh resolution.
std::array<MeshSize, kSceneMeshCount> DrawnMeshSizes();
