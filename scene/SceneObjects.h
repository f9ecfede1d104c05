#pragma once

#include "geom/GlGeomCylinder.h"
#include "geom/GlGeomSphere.h"
#include "geom/GlGeomTorus.h"

// The scene's GL objects: created once by SetupScene and kept for the whole
// run. Its programs are described in scene/ProgramDescription.h.

// Floor grid (positions only) and surface of revolution (positions, normals):
// their GL names (GLuint).
extern unsigned int floorVao, surfaceVao;
extern unsigned int floorVbo, surfaceVbo;
extern unsigned int floorEbo, surfaceEbo;

// The built-in shapes, at their starting counts until ApplyMeshResolution.
extern GlGeomSphere sphereShape;
extern GlGeomCylinder cylinderShape;
extern GlGeomTorus torusShape;

// Passes meshResolution to the three shapes' Remesh; a shape whose counts
// already match is left untouched, the others become stale and rebuild at
// their next Draw. No GL.
void ApplyMeshResolution();
