#include "scene/ScenePrograms.h"

#include "core/AppState.h"
#include "core/GlDiagnostics.h"
#include "scene/Projection.h"
#include "scene/SceneObjects.h"
#include "shaders/GlShaderMgr.h"

#include <cstdio>

namespace {

// Links the named blocks in order, or returns 0 without linking when any of
// them does not compile (each failure is reported by the manager).
template <int N>
GLuint BuildProgram(const char* const (&blocks)[N])
{
    GLuint shaders[N];
    bool allCompiled = true;
    for (int i = 0; i < N; i++) {
        shaders[i] = GlShaderMgr::CompileShader(blocks[i]);
        allCompiled = allCompiled && shaders[i] != 0;
    }
    return allCompiled ? GlShaderMgr::LinkShaders(N, shaders) : 0;
}

const char* const plainBlocks[] = {"vertexShader_PosColorOnly2", "fragmentShader_simple"};
const char* const normalsBlocks[] = {"vertexShader_PosColorNormalInfo", "geomShaderNormals",
                                     "fragmentShader_simple"};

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

SceneProgramPair BuildScenePrograms(const char* fileName)
{
    // The result does not matter here: whatever blocks were registered are
    // compiled below, and every missing one is reported by name.
    GlShaderMgr::LoadShaderSource(fileName);
    SceneProgramPair programs;
    programs.plain = BuildProgram(plainBlocks);
    programs.normals = BuildProgram(normalsBlocks);
    return programs;
}

void InstallScenePrograms(const SceneProgramPair& programs)
{
    programPlain = programs.plain;
    programNormals = programs.normals;
    projLocPlain = glGetUniformLocation(programPlain, "projectionMatrix");
    modelviewLocPlain = glGetUniformLocation(programPlain, "modelviewMatrix");
    projLocNormals = glGetUniformLocation(programNormals, "projectionMatrix");
    modelviewLocNormals = glGetUniformLocation(programNormals, "modelviewMatrix");
    drawEdgesLoc = glGetUniformLocation(programNormals, "drawEdges");
    cullBackFacesLoc = glGetUniformLocation(programNormals, "cullBackFaces");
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
    const bool complete = built.plain != 0 && built.normals != 0;

    const SceneProgramPair old{programPlain, programNormals};
    const SceneProgramPair next{Chosen(old.plain, built.plain, complete),
                                Chosen(old.normals, built.normals, complete)};
    DeleteUnless(built.plain, next.plain);
    DeleteUnless(built.normals, next.normals);
    if (next.plain != old.plain || next.normals != old.normals) {
        DeleteUnless(old.plain, next.plain);
        DeleteUnless(old.normals, next.normals);
        InstallScenePrograms(next);
        LoadProjectionIntoPrograms();
        SyncCullBackFaces();
    }
    ReportGlErrors();
    if (complete) {
        printf("Reloaded the shaders from %s.\n", fileName);
    }
    return complete;
}
