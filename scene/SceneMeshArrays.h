#pragma once

#include "scene/MeshArrays.h"
#include "geom/TriangleOrder.h"

// The scene's five meshes as their buffers hold them now (scene/MeshArrays.h),
// for the triangle playback and the vertex inspector, and the six places
// they are drawn. No GL.

enum class SceneMesh { kFloor, kSurface, kSphere, kCylinder, kTorus };
constexpr int kSceneMeshCount = 5;

// Where each mesh is drawn, in draw order: the floor, the surface, the two
// bars (the cylinder twice), the ring (the torus), the ellipsoid (the sphere).
constexpr int kSceneTargetCount = 6;
constexpr SceneMesh kTargetMesh[kSceneTargetCount] = {SceneMesh::kFloor,    SceneMesh::kSurface,
                                                      SceneMesh::kCylinder, SceneMesh::kCylinder,
                                                      SceneMesh::kTorus,    SceneMesh::kSphere};

// The most triangles a mesh of the scene draws at meshResolution (the
// shapes remeshed to it first): what the playback counts up to.
long long SceneTriangleMax();

class SceneMeshArrays {
public:
    // Refills what the counts or the layout changed since the last call
    // (the shapes with texture coordinates when `texturedShapes`, as the
    // checker draws them); the shapes must follow meshResolution
    // (ApplyMeshResolution). True when anything was refilled. A call that
    // refills nothing allocates nothing.
    bool Update(bool texturedShapes);

    const MeshArrays& Mesh(SceneMesh mesh) const { return meshes_[static_cast<int>(mesh)]; }
    bool Filled() const { return filled_; }
    // The shapes' layout of the last Update.
    bool TexturedShapes() const { return textured_; }

private:
    MeshArrays meshes_[kSceneMeshCount];
    bool filled_ = false;
    bool textured_ = false;
    int counts_[8] = {};
};

// The meshes as shown, kept by the frame while the playback or the
// inspector is on (UpdateShownMeshes), empty otherwise.
extern SceneMeshArrays shownMeshes;

// Refills shownMeshes for the current counts and for the shapes' layout as
// drawn (textured while the checker draws them: in modes 0 and 2) when the
// playback or the inspector is on; otherwise lets go of the arrays, once.
// Allocates only when the meshes change.
void UpdateShownMeshes(bool texturedShapes);

// What the playback draws of `mesh`: its first playbackTriangles drawn
// triangles. Meaningful while playbackOn, after UpdateShownMeshes.
geom::FirstTriangles PlaybackOf(SceneMesh mesh);
