#pragma once

#include "scene/SceneMeshArrays.h"
#include "scene/VertexPick.h"

// The six places where the scene's meshes are drawn (kTargetMesh), as drawn
// now at viewMatrix and animPhase, each drawing its first `triangles` drawn
// triangles (all of them when negative). No GL.
void SceneTargets(const SceneMeshArrays& arrays, long long triangles, PickTarget out[kSceneTargetCount]);
