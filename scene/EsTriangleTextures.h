#pragma once

#include "scene/DrawLimits.h"
#include "scene/MeshArrays.h"

#include <GL/glew.h>

// For OpenGL ES, which has no geometry shader to see a triangle whole: each
// shown mesh's drawn triangles (geom/TriangleOrder.h, wound as drawn, strips
// included) as a texture that a vertex shader reads by gl_VertexID. Each
// corner is three RGBA32F texels: its position; its normal (the floor's
// constant (0, 1, 0) where the mesh stores none); and the neighbour across
// the edge from it to the next corner, as that triangle's third corner, w 1
// (w 0: no neighbour, the mesh's border). Corner c of triangle t starts at
// texel 3 * (3 * t + c), kEsCornerRowTexels (scene/EsShaderBlocks.h) a row.
// Neighbours are found by their corners' positions, so a seam's copies of a
// vertex join.

// Makes `arrays` (the mesh as its buffers hold it) the texture of `mesh`,
// replacing the one before. Allocates only then. Needs a
// current ES context.
void UploadEsTriangleTexture(SceneMesh mesh, const MeshArrays& arrays);

// The texture of `mesh`, 0 before its first upload.
GLuint EsTriangleTexture(SceneMesh mesh);

// How many of the mesh's triangles this frame draws: all of them, or under
// the triangle playback (drawLimits) those that lie before its end.
int EsTrianglesToDraw(SceneMesh mesh);

// Draws `count` vertices of `mode` with the program in use, which reads
// `mesh`'s texture on unit 0 and no attribute array; leaves the vertex array
// binding as it was and no texture bound.
void DrawFromEsTriangleTexture(SceneMesh mesh, GLenum mode, GLsizei count);

// Deletes the textures and the drawing's vertex array; every mesh needs an
// upload again after.
void ReleaseEsTriangleTextures();
