#pragma once

#include "scene/DrawLimits.h"
#include "scene/MeshArrays.h"

#include <GL/glew.h>

// For OpenGL ES, which has no geometry shader to see a triangle whole: each
// shown mesh's drawn triangles (geom/TriangleOrder.h, wound as drawn, strips
// included) as a texture that a vertex shader reads by gl_VertexID. Each
// corner is two RGBA32F texels, its position and its normal (the floor's
// constant (0, 1, 0) where the mesh stores none), corner c of triangle t at
// texel 2 * (3 * t + c), kEsCornerRowTexels (scene/EsShaderBlocks.h) a row.

// Makes `arrays` (the mesh as its buffers hold it) the texture of `mesh`,
// replacing the one before. Allocates only when the mesh grows. Needs a
// current ES context.
void UploadEsTriangleTexture(SceneMesh mesh, const MeshArrays& arrays);

// The texture of `mesh`, 0 before its first upload.
GLuint EsTriangleTexture(SceneMesh mesh);

// How many of the mesh's triangles this frame draws: all of them, or under
// the triangle playback (drawLimits) those that lie before its end.
int EsTrianglesToDraw(SceneMesh mesh);

// Deletes the textures; every mesh needs an upload again after.
void ReleaseEsTriangleTextures();
