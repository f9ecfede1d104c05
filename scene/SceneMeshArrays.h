#pragma once

#include "geom/TriangleOrder.h"
#include "scene/DrawLimits.h"
#include "scene/MeshArrays.h"
#include "scene/ShapeLab.h"

// The meshes as their buffers hold them now (scene/MeshArrays.h), for the
// triangle playback and the vertex inspector: the scene's five, or in the
// shape lab its shown shape; and the places they are drawn. No GL.

// Where each mesh is drawn, in draw order: the floor, the surface, the two
// bars (the cylinder twice), the ring (the torus), the ellipsoid (the sphere).
constexpr int kSceneTargetCount = 6;
constexpr SceneMesh kTargetMesh[kSceneTargetCount] = {SceneMesh::kFloor,    SceneMesh::kSurface,
                                                      SceneMesh::kCylinder, SceneMesh::kCylinder,
                                                      SceneMesh::kTorus,    SceneMesh::kSphere};

// The most triangles a shown mesh draws: of the scene's at meshResolution
// (the shapes remeshed to it first), or of the lab's shape at its
// parameters. What the playback counts up to.
long long SceneTriangleMax();

class SceneMeshArrays {
public:
    // Refills what the counts or the layout changed since the last call
    // (the shapes with texture coordinates when `texturedShapes`, as the
    // checker draws them): the scene's meshes, which must follow
    // meshResolution (ApplyMeshResolution), or in the shape lab its shape
    // alone. True when anything was refilled. A call that refills nothing
    // allocates nothing.
    bool Update(bool texturedShapes);

    const MeshArrays& Mesh(SceneMesh mesh) const { return meshes_[static_cast<int>(mesh)]; }
    bool Filled() const { return filled_; }
    bool LabFilled() const { return lab_; }
    // The shapes' layout of the last Update.
    bool TexturedShapes() const { return LabShown() ? labTextured_ : textured_; }

private:
    MeshArrays meshes_[kDrawnMeshCount];
    bool filled_ = false;
    bool textured_ = false;
    int counts_[8] = {};
    bool lab_ = false;
    bool labTextured_ = false;
    int labKey_[6] = {};
};

// The meshes as shown, kept by the frame while the playback or the
// inspector is on (UpdateShownMeshes), empty otherwise.
extern SceneMeshArrays shownMeshes;

// Refills shownMeshes for the current counts and for the shapes' layout as
// drawn (textured while the checker draws them: in modes 0 and 2) when the
// playback or the inspector is on, and sets drawLimits for the frame;
// otherwise lets go of the arrays, once, and draws every mesh whole.
// Allocates only when the meshes change.
void UpdateShownMeshes(bool texturedShapes);

// What the playback draws of `mesh`: its first playbackTriangles drawn
// triangles. Meaningful while playbackOn, after UpdateShownMeshes.
geom::FirstTriangles PlaybackOf(SceneMesh mesh);
