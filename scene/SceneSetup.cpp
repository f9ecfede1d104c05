/*
 * Brings up the scene's GL objects in a fixed order and releases the shapes at the end. SetupScene
 * creates the floor and surface vertex arrays before filling their meshes, then prepares the three
 * shapes, the view matrix and finally the shader programs. ReportGlErrors runs between stages, so
 * an error it finds belongs to the stage just before it. The attribute locations below are shared
 * by the meshes and the shapes.
 */
#include "scene/SceneSetup.h"

#include "geom/FloorMesh.h"
#include "geom/SurfaceMesh.h"
#include "scene/AppState.h"
#include "scene/EsDepthRead.h"
#include "scene/EsMeshDraw.h"
#include "scene/GlDiagnostics.h"
#include "scene/MeshBuild.h"
#include "scene/SceneObjects.h"
#include "scene/ScenePrograms.h"
#include "scene/ShapeLab.h"
#include "scene/ShownView.h"
#include "scene/UvCheckerProgram.h"
#include "scene/Viewer.h"

#include <GL/glew.h>

namespace {

// Attribute locations shared by every mesh and shader.
const GLuint positionLoc = 0;
const GLuint normalLoc = 2;

const void* ByteOffset(uintptr_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

void CreateSceneMeshObjects()
{
    GLuint vaos[2], vbos[2], ebos[2];
    glGenVertexArrays(2, vaos);
    glGenBuffers(2, vbos);
    glGenBuffers(2, ebos);
    floorVao = vaos[0], surfaceVao = vaos[1];
    floorVbo = vbos[0], surfaceVbo = vbos[1];
    floorEbo = ebos[0], surfaceEbo = ebos[1];

    glBindVertexArray(floorVao);
    glBindBuffer(GL_ARRAY_BUFFER, floorVbo);
    // The bound vertex array records this element buffer binding, so the array has to be bound
    // first. The GL_ARRAY_BUFFER binding is not recorded itself; glVertexAttribPointer captures
    // it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, floorEbo);
    glVertexAttribPointer(positionLoc, 3, GL_FLOAT, GL_FALSE, kFloorLayout.StrideBytes(), ByteOffset(0));
    glEnableVertexAttribArray(positionLoc);

    glBindVertexArray(surfaceVao);
    glBindBuffer(GL_ARRAY_BUFFER, surfaceVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, surfaceEbo);
    glVertexAttribPointer(positionLoc, 3, GL_FLOAT, GL_FALSE, kSurfaceLayout.StrideBytes(), ByteOffset(0));
    glEnableVertexAttribArray(positionLoc);
    // Normals are interleaved with positions: same stride, starting NormalBytes() into each
    // vertex.
    glVertexAttribPointer(normalLoc, 3, GL_FLOAT, GL_FALSE, kSurfaceLayout.StrideBytes(),
                          ByteOffset(kSurfaceLayout.NormalBytes()));
    glEnableVertexAttribArray(normalLoc);
}

void SetupScene()
{
    CreateSceneMeshObjects();
    BuildFloorMesh();
    BuildSurfaceMesh();
    ReportGlErrors();

    ApplyMeshResolution();
    // The -1 stands for no texture coordinates, which selects the plain layout.
    sphereShape.SetupBuffers(positionLoc, normalLoc, -1);
    cylinderShape.SetupBuffers(positionLoc, normalLoc, -1);
    torusShape.SetupBuffers(positionLoc, normalLoc, -1);
    ReportGlErrors();
    RebuildViewMatrix();
    ReportGlErrors();

    InstallScenePrograms(BuildScenePrograms(shaderFilePath.c_str()));
    ReportGlErrors();
}

void ReleaseSceneShapes()
{
    sphereShape.Release();
    cylinderShape.Release();
    torusShape.Release();
    ReleaseUvChecker();
    ReleaseLabShapes();
    ReleaseEsMeshDraw();
    ReleaseEsDepthRead();
}
