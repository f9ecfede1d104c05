/*
 * Defines the scene's shared GL names and shapes, and remeshes the shapes from one resolution.
 */
#include "scene/SceneObjects.h"

#include "scene/AppState.h"

unsigned int floorVao = 0, surfaceVao = 0;
unsigned int floorVbo = 0, surfaceVbo = 0;
unsigned int floorEbo = 0, surfaceEbo = 0;

GlGeomSphere sphereShape(6, 6);
GlGeomCylinder cylinderShape(3, 1, 1);
GlGeomTorus torusShape(6, 6, 0.05f);

void ApplyMeshResolution()
{
    const int r = meshResolution;
    sphereShape.Remesh(r, r);
    cylinderShape.Remesh(r, r, r);
    // The current minor radius is passed back, so only the counts change.
    torusShape.Remesh(r, r, torusShape.minorRadius);
}
