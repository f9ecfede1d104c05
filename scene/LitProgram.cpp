#include "scene/LitProgram.h"

#include "core/AppState.h"
#include "core/GlDiagnostics.h"
#include "scene/ProgramBuild.h"
#include "scene/Projection.h"

GLuint programLit = 0;
GLint projLocLit = -1, modelviewLocLit = -1, normalMatrixLocLit = -1, flatShadingLocLit = -1;
LearnerUniformLocations learnerLocLit;

namespace {

const char* const litBlocks[] = {"vertexShader_Lit", "fragmentShader_Lit"};

bool buildTried = false;

}  // namespace

GLuint LinkLitProgram()
{
    return BuildProgram(litBlocks);
}

void InstallLitProgram(GLuint program)
{
    programLit = program;
    projLocLit = UniformLocation(programLit, "projectionMatrix");
    modelviewLocLit = UniformLocation(programLit, "modelviewMatrix");
    normalMatrixLocLit = UniformLocation(programLit, "normalMatrix");
    flatShadingLocLit = UniformLocation(programLit, "flatShading");
    learnerLocLit = LookUpLearnerUniforms(programLit);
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
    buildTried = true;
    InstallLitProgram(LinkLitProgram());
    ReportGlErrors();
    return programLit != 0;
}

bool EnsureLitProgram()
{
    return buildTried ? programLit != 0 : BuildLitProgram();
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
