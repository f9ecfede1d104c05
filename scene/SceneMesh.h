#pragma once

// The meshes a frame can draw: the scene's five, in this order, then the
// shape lab's shown shape. No GL.
enum class SceneMesh { kFloor, kSurface, kSphere, kCylinder, kTorus, kLabShape };

constexpr int kSceneMeshCount = 5;                   // the scene's own: floor .. torus
constexpr int kDrawnMeshCount = kSceneMeshCount + 1;  // and the lab's shape

// The scene's meshes' names, as the panel's table, the vertex numbers and the
// exported files give them.
inline constexpr const char* kSceneMeshNames[kSceneMeshCount] = {"floor", "surface", "sphere", "cylinder", "torus"};

// The name of one of the scene's five (the lab's shape has its own names).
constexpr const char* NameOf(SceneMesh mesh) { return kSceneMeshNames[static_cast<int>(mesh)]; }
