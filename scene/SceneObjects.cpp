#include "scene/SceneObjects.h"

#include "scene/AppState.h"
#include "scene/ShapeLab.h"
#include "scene/UvCheckerProgram.h"

GLuint floorVao = 0, surfaceVao = 0;
GLuint floorVbo = 0, surfaceVbo = 0;
GLuint floorEbo = 0, surfaceEbo = 0;

GLuint programPlain = 0;
GLuint programNormals = 0;
GLint projLocPlain = -1, modelviewLocPlain = -1;
GLint projLocNormals = -1, modelviewLocNormals = -1, drawEdgesLoc = -1, cullBackFacesLoc = -1;

GlGeomSphere sphereShape(6, 6);
GlGeomCylinder cylinderShape(3, 1, 1);
GlGeomTorus torusShape(6, 6, 0.05f);

void ApplyMeshResolution()
{
    const int r = meshResolution;
    sphereShape.Remesh(r, r);
    cylinderShape.Remesh(r, r, r);
    torusShape.Remesh(r, r, torusShape.minorRadius);
}

void ReleaseSceneShapes()
{
    sphereShape.Release();
    cylinderShape.Release();
    torusShape.Release();
    ReleaseUvChecker();
    ReleaseLabShapes();
}
