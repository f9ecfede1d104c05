#pragma once

#include "core/Matrix4d.h"
#include "scene/DrawLimits.h"
#include "scene/ProgramDescription.h"

// How a mesh is drawn on OpenGL ES where the desktop relies on what ES
// lacks (platform/GlApiChoice.h). On the desktop every function here is a
// test of the API and makes no GL call.
//
// - The normals program has no geometry shader: its vertex shader
//   (scene/EsShaderBlocks.h) draws 12 line vertices per triangle from the
//   mesh's triangle texture (scene/EsTriangleTextures.h), keeping the
//   desktop's rules: the determinant test against back faces while they are
//   culled, the edges in mode 1, the floor's and the surface's strips.
// - There is no glPolygonMode: a wireframe mesh is drawn by its own program
//   where a mask of its triangles' edges lets it (the stencil), the mask
//   drawn from the same triangles with their culling and depth test and no
//   colour, pushed a little behind so the mesh's own edges pass. So back
//   edges show only while culling is off, and nearer edges hide farther
//   ones, as the desktop's lines do.

// Whether this frame needs the triangle textures: on ES, when the normals
// are drawn, the meshes are wireframes or the vertex numbers need the depth
// (scene/EsDepthRead.h).
bool EsFrameNeedsTriangles();

// On ES with `program` the normals program: draws `mesh`'s normal lines
// (and edges, as drawEdges says) with the modelview and colour already set,
// and is true; the caller then draws nothing. Else false, doing nothing.
bool DrawEsNormals(const ProgramDescription& program, SceneMesh mesh);

// Around one mesh's draw by a triangle program: on ES in wireframe, from
// construction to destruction only the mesh's edge pixels take the draw.
class EsWireScope {
public:
    EsWireScope(const ProgramDescription& program, SceneMesh mesh, const Matrix4d& modelview);
    ~EsWireScope();
    EsWireScope(const EsWireScope&) = delete;
    EsWireScope& operator=(const EsWireScope&) = delete;

private:
    bool active_ = false;
};

// Deletes the ES drawing's GL objects (triangle textures, the mask's program
// and vertex array); a desktop run made none and makes no call.
void ReleaseEsMeshDraw();
