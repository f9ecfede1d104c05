#pragma once

#include "scene/SceneMeshArrays.h"
#include "scene/VertexPick.h"

// The places where the shown meshes are drawn, as drawn now at viewMatrix,
// projMatrix and animPhase: the scene's six (kTargetMesh), or the shape
// lab's shape alone. Each draws its first `triangles` drawn triangles (all
// of them when negative). No GL.
constexpr int kMostTargets = kSceneTargetCount;

struct ShownTargets {
    int count = 0;
    PickTarget targets[kMostTargets];
    SceneMesh meshes[kMostTargets] = {};
};

void SceneTargets(const SceneMeshArrays& arrays, long long triangles, ShownTargets& out);
