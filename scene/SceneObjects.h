#pragma once

#include "geom/GlGeomCylinder.h"
#include "geom/GlGeomSphere.h"
#include "geom/GlGeomTorus.h"

#include <GL/glew.h>

// The scene's GL objects and shader programs: created once by SetupScene and
// kept for the whole run.

// Floor grid (positions only) and surface of revolution (positions, normals).
extern GLuint floorVao, surfaceVao;
extern GLuint floorVbo, surfaceVbo;
extern GLuint floorEbo, surfaceEbo;

// 0 when a program could not be built; its locations are then -1.
extern GLuint programPlain;
extern GLuint programNormals;
extern GLint projLocPlain, modelviewLocPlain;
extern GLint projLocNormals, modelviewLocNormals, drawEdgesLoc, cullBackFacesLoc;

// The built-in shapes, at their starting counts until ApplyMeshResolution.
extern GlGeomSphere sphereShape;
extern GlGeomCylinder cylinderShape;
extern GlGeomTorus torusShape;

// Passes meshResolution to the three shapes' Remesh; a shape whose counts
// already match is left untouched, the others become stale and rebuild at
// their next Draw. No GL.
void ApplyMeshResolution();

// Releases the shapes' GL names (and the texture-coordinate view's). Call while the context is still current
// (before glfwTerminate): the shapes outlive main, and no GL call may be
// made once the context is gone.
void ReleaseSceneShapes();
