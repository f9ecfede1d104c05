#include "scene/UvCheckerProgram.h"

#include "scene/AppState.h"
#include "scene/GlDiagnostics.h"
#include "scene/ProgramBuild.h"
#include "scene/ProgramDescription.h"
#include "scene/Projection.h"
#include "scene/SceneDraw.h"
#include "scene/SceneObjects.h"
#include "scene/ShapeLab.h"
#include "scene/ShapeLabDraw.h"

// The scene shapes' start counts; the first build takes the current ones.
GlGeomSphere uvSphereShape(6, 6);
GlGeomCylinder uvCylinderShape(3, 1, 1);
GlGeomTorus uvTorusShape(6, 6, 0.05f);

namespace {

const char* const uvCheckerBlocks[] = {"vertexShader_UvChecker", "fragmentShader_UvChecker"};

// Attribute locations: the scene's position and normal, and texture
// coordinates at 3, after the constant colour at 1.
const GLint positionLoc = 0;
const GLint normalLoc = 2;
const GLint texCoordLoc = 3;

bool buildTried = false;
GLint litLoc = -1, flatLoc = -1;

const ProgramDescription& checker = DescriptionOf(ShaderProgram::kChecker);

void Install(GLuint program)
{
    ProgramDescription& description = DescriptionToFill(ShaderProgram::kChecker);
    description.handle = program;
    description.projection = UniformLocation(program, "projectionMatrix");
    description.modelview = UniformLocation(program, "modelviewMatrix");
    description.normalMatrix = UniformLocation(program, "normalMatrix");
    litLoc = UniformLocation(program, "lit");
    flatLoc = UniformLocation(program, "flatShading");
    description.learner = LookUpLearnerUniforms(program);
    if (program != 0) {
        LoadProjection(description);
    }
}

// The textured copies take the scene shapes' counts; each one's Draw
// rebuilds it when they changed.
void FollowSceneShapes()
{
    uvSphereShape.Remesh(sphereShape.sliceCount, sphereShape.stackCount);
    uvCylinderShape.Remesh(cylinderShape.sliceCount, cylinderShape.stackCount, cylinderShape.ringCount);
    uvTorusShape.Remesh(torusShape.sideCount, torusShape.ringCount, torusShape.minorRadius);
}

// Built only with a program to draw them, so a file without the checker's
// blocks leaves the view holding no buffers.
void BuildTexturedShapes()
{
    FollowSceneShapes();
    uvSphereShape.SetupBuffers(positionLoc, normalLoc, texCoordLoc);
    uvCylinderShape.SetupBuffers(positionLoc, normalLoc, texCoordLoc);
    uvTorusShape.SetupBuffers(positionLoc, normalLoc, texCoordLoc);
}

}  // namespace

bool EnsureUvChecker()
{
    if (buildTried) {
        return checker.handle != 0;
    }
    buildTried = true;
    std::string firstError;
    Install(BuildProgram(uvCheckerBlocks, firstError));
    if (checker.handle != 0) {
        BuildTexturedShapes();
    }
    ReportGlErrors();
    return checker.handle != 0;
}

bool UvCheckerActive()
{
    return uvChecker && checker.handle != 0;
}

bool UvCheckerDrawsShapes()
{
    return UvCheckerActive() && normalsMode != 1;
}

UvCheckerReload ReloadUvCheckerProgram()
{
    if (!buildTried) {
        return UvCheckerReload::NotAskedFor;
    }
    std::string firstError;
    const GLuint built = BuildProgram(uvCheckerBlocks, firstError);
    if (built == 0) {
        return UvCheckerReload::Failed;
    }
    if (checker.handle != 0) {
        glDeleteProgram(checker.handle);
    } else {
        BuildTexturedShapes();  // first built now, after a file without the blocks
    }
    Install(built);
    return UvCheckerReload::Built;
}

void DrawUvCheckedShapes(bool lit)
{
    glUseProgram(checker.handle);
    glUniform1i(litLoc, lit ? 1 : 0);
    glUniform1i(flatLoc, flatShading ? 1 : 0);
    UploadLearnerUniforms(checker.learner);
    if (LabShown()) {
        DrawLabShape(checker, positionLoc, normalLoc, texCoordLoc);
        return;
    }
    FollowSceneShapes();
    DrawShapesOf(checker, uvCylinderShape, uvTorusShape, uvSphereShape);
}

void ReleaseUvChecker()
{
    uvSphereShape.Release();
    uvCylinderShape.Release();
    uvTorusShape.Release();
    if (checker.handle != 0) {
        glDeleteProgram(checker.handle);
    }
    Install(0);
    buildTried = false;
}
