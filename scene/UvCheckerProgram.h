#pragma once

#include "geom/GlGeomCylinder.h"
#include "geom/GlGeomSphere.h"
#include "geom/GlGeomTorus.h"

#include <GL/glew.h>

// The texture-coordinate view: the three shapes drawn in their textured
// layout, seam copies included, with a procedural 8 x 8 checker on (s, t)
// from the shader file's "vertexShader_UvChecker" and
// "fragmentShader_UvChecker" blocks. The checker replaces the shapes'
// colours; with lighting on it is lit by the lit program's headlight
// (ambient and diffuse, no highlight, flat or smooth as flatShading says),
// otherwise drawn as it is. The floor and the surface have no texture
// coordinates and keep their own program.
//
// Nothing exists until the view is first turned on: a run that never uses it
// makes no GL call for it and holds no GL object. The program's handle and
// locations are its description, DescriptionOf(ShaderProgram::kChecker)
// (scene/ProgramDescription.h).

// The textured copies of the scene's shapes (texture coordinates at
// attribute 3), following the scene shapes' counts at every draw.
extern GlGeomSphere uvSphereShape;
extern GlGeomCylinder uvCylinderShape;
extern GlGeomTorus uvTorusShape;

// The first call builds the program and the textured shapes' buffers, ending
// with an error report; later calls only tell whether the program was built,
// so missing blocks are reported once however often the view is asked for.
bool EnsureUvChecker();

// Whether the view draws: asked for and a program to draw it.
bool UvCheckerActive();

// Whether this frame draws the shapes in their textured layout: the view
// draws, in a mode that draws the meshes (0 or 2; mode 1 draws the plain
// shapes' edges and normals only).
bool UvCheckerDrawsShapes();

enum class UvCheckerReload { NotAskedFor, Built, Failed };

// After a reload of the shader file: once the view has been asked for, its
// program is built again and, when it builds, replaces the running one
// (deleted); otherwise the running one stays (the manager has reported why).
// Loads the projection into the new program. Says which happened, for the
// reload's one line.
UvCheckerReload ReloadUvCheckerProgram();

// Draws the three textured shapes with the checker, lit or not, at
// animPhase; leaves the checker program in use.
void DrawUvCheckedShapes(bool lit);

// Deletes the textured shapes' GL names and the program and forgets the
// build, as at start; call while the context is current. No GL call when the
// view was never used.
void ReleaseUvChecker();
