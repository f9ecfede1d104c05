#include "scene/LitProgram.h"

#include "scene/AppState.h"
#include "scene/GlDiagnostics.h"
#include "scene/ProgramBuild.h"
#include "scene/ProgramStatus.h"
#include "scene/ScenePrograms.h"
#include "scene/Projection.h"

#include <cstdio>

GLuint programLit = 0;
GLint projLocLit = -1, modelviewLocLit = -1, normalMatrixLocLit = -1, flatShadingLocLit = -1;
LearnerUniformLocations learnerLocLit;

namespace {

const char* const litBlocks[] = {"vertexShader_Lit", "fragmentShader_Lit"};

bool buildTried = false;

}  // namespace

GLuint LinkLitProgram()
{
    buildTried = true;
    std::string firstError;
    const GLuint program = BuildProgramFor(kLitProgram, litBlocks, shaderFilePath, firstError);
    RecordProgramBuild(kLitProgram, program != 0, firstError);
    return program;
}

bool ShaderFileHoldsLitBlocks()
{
    for (const char* block : litBlocks) {
        if (GlShaderMgr::FindShdrInfo(block) != nullptr) {
            return true;
        }
    }
    return false;
}

bool LitBlockMissing()
{
    return AnyBlockMissing(litBlocks);
}

void InstallLitProgram(GLuint program)
{
    programLit = program;
    projLocLit = UniformLocation(programLit, "projectionMatrix");
    modelviewLocLit = UniformLocation(programLit, "modelviewMatrix");
    normalMatrixLocLit = UniformLocation(programLit, "normalMatrix");
    flatShadingLocLit = UniformLocation(programLit, "flatShading");
    std::string note;
    learnerLocLit = LookUpLearnerUniforms(programLit, &note);
    RecordUniformNote(kLitProgram, note);
    if (programLit != 0) {
        LoadProjection(programLit, projLocLit);
        // A new program starts smooth (0); only a change needs the call.
        if (flatShading) {
            glUniform1i(flatShadingLocLit, 1);
        }
    }
}

void SyncFlatShading()
{
    if (programLit != 0) {
        glUseProgram(programLit);
        glUniform1i(flatShadingLocLit, flatShading ? 1 : 0);
    }
}

bool BuildLitProgram()
{
    InstallLitProgram(LinkLitProgram());
    ReportGlErrors();
    return programLit != 0;
}

bool EnsureLitProgram()
{
    if (buildTried) {
        return programLit != 0;
    }
    if (BuildLitProgram()) {
        return true;
    }
    if (LitBlockMissing()) {
        HintWhereTheShaderFileIsRead(shaderFilePath.c_str());
    }
    std::fprintf(stderr, "%s: the lit program did not build; lighting goes off.\n", shaderFilePath.c_str());
    std::fflush(stderr);
    return false;
}

bool LitProgramRequested()
{
    return buildTried;
}

bool LitShadingActive()
{
    return litShading && programLit != 0;
}

void ResetLitProgram()
{
    buildTried = false;
    programLit = 0;
    projLocLit = modelviewLocLit = normalMatrixLocLit = -1;
}
