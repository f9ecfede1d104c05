#include "scene/ScenePrograms.h"

#include "core/AppState.h"
#include "core/GlDiagnostics.h"
#include "scene/LitProgram.h"
#include "scene/ProgramBuild.h"
#include "scene/Projection.h"
#include "scene/SceneObjects.h"
#include "scene/UvCheckerProgram.h"
#include "shaders/GlShaderMgr.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

const char* const plainBlocks[] = {"vertexShader_PosColorOnly2", "fragmentShader_simple"};
const char* const normalsBlocks[] = {"vertexShader_PosColorNormalInfo", "geomShaderNormals",
                                     "fragmentShader_simple"};

bool lastBuildComplete = false;

// After a program could not be built: where the file was looked for, which
// is what a user who started the binary from another folder needs to know.
void HintWhereTheShaderFileIsRead(const char* fileName)
{
    std::error_code error;
    const std::string dir = std::filesystem::current_path(error).string();
    const std::string hint = std::string("Lumivex: the shader file ") + fileName +
                             " is looked for in the working directory" + (error ? "" : ", " + dir) + ".\n";
    std::fputs(hint.c_str(), stderr);
    std::fflush(stderr);
}

// `current` unless it is 0 or the reload built both programs: a failed
// reload must not take away a program that works.
GLuint Chosen(GLuint current, GLuint built, bool complete)
{
    return (complete || current == 0) ? built : current;
}

void DeleteUnless(GLuint program, GLuint kept)
{
    if (program != 0 && program != kept) {
        glDeleteProgram(program);
    }
}

}  // namespace

LearnerUniformLocations learnerLocPlain, learnerLocNormals;

SceneProgramPair BuildScenePrograms(const char* fileName)
{
    // The result does not matter here: whatever blocks were registered are
    // compiled below, and every missing one is reported by name.
    GlShaderMgr::LoadShaderSource(fileName);
    SceneProgramPair programs;
    programs.plain = BuildProgram(plainBlocks);
    programs.normals = BuildProgram(normalsBlocks);
    lastBuildComplete = programs.plain != 0 && programs.normals != 0;
    if (!lastBuildComplete) {
        HintWhereTheShaderFileIsRead(fileName);
    }
    return programs;
}

bool SceneProgramsBuilt()
{
    return lastBuildComplete;
}

void InstallScenePrograms(const SceneProgramPair& programs)
{
    programPlain = programs.plain;
    programNormals = programs.normals;
    projLocPlain = UniformLocation(programPlain, "projectionMatrix");
    modelviewLocPlain = UniformLocation(programPlain, "modelviewMatrix");
    projLocNormals = UniformLocation(programNormals, "projectionMatrix");
    modelviewLocNormals = UniformLocation(programNormals, "modelviewMatrix");
    drawEdgesLoc = UniformLocation(programNormals, "drawEdges");
    cullBackFacesLoc = UniformLocation(programNormals, "cullBackFaces");
    learnerLocPlain = LookUpLearnerUniforms(programPlain);
    learnerLocNormals = LookUpLearnerUniforms(programNormals);
}

void SyncCullBackFaces()
{
    if (programNormals == 0) {
        return;
    }
    glUseProgram(programNormals);
    glUniform1i(cullBackFacesLoc, cullEnabled ? 1 : 0);
}

bool ReloadScenePrograms(const char* fileName)
{
    GlShaderMgr::ResetRegistry();
    const SceneProgramPair built = BuildScenePrograms(fileName);
    // The lit program is rebuilt only once lighting has been asked for.
    const bool litWanted = LitProgramRequested();
    const GLuint builtLit = litWanted ? LinkLitProgram() : 0;
    const bool complete = built.plain != 0 && built.normals != 0;

    const SceneProgramPair old{programPlain, programNormals};
    const GLuint oldLit = programLit;
    const SceneProgramPair next{Chosen(old.plain, built.plain, complete),
                                Chosen(old.normals, built.normals, complete)};
    // A file without the lit blocks still reloads the other two; lighting
    // then keeps the lit program it had.
    const GLuint nextLit = Chosen(oldLit, builtLit, complete && builtLit != 0);
    DeleteUnless(built.plain, next.plain);
    DeleteUnless(built.normals, next.normals);
    DeleteUnless(builtLit, nextLit);
    if (next.plain != old.plain || next.normals != old.normals || nextLit != oldLit) {
        DeleteUnless(old.plain, next.plain);
        DeleteUnless(old.normals, next.normals);
        DeleteUnless(oldLit, nextLit);
        InstallScenePrograms(next);
        if (nextLit != oldLit) {
            InstallLitProgram(nextLit);
        }
        LoadProjectionIntoPrograms();
        SyncCullBackFaces();
    }
    if (complete) {
        ReloadUvCheckerProgram();
    }
    ReportGlErrors();
    if (complete) {
        printf("Reloaded the shaders from %s.\n", fileName);
    }
    return complete;
}
