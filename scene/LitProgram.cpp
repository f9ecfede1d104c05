/*
 * Builds the lit program on demand and keeps its handle and uniform locations in the shared
 * program description. Linking and installing are separate steps, and a link alone already counts
 * as tried. Once tried, EnsureLitProgram only answers whether a handle is installed, so a failed
 * build is not repeated until ResetLitProgram or a direct build.
 */
#include "scene/LitProgram.h"

#include "scene/AppState.h"
#include "scene/GlDiagnostics.h"
#include "scene/ProgramBuild.h"
#include "scene/ProgramDescription.h"
#include "scene/ProgramStatus.h"
#include "scene/Projection.h"
#include "scene/ShaderFileHint.h"

#include <cstdio>

namespace {

const char* const litBlocks[] = {"vertexShader_Lit", "fragmentShader_Lit"};

bool buildTried = false;
GLint flatShadingLoc = -1;

const ProgramDescription& lit = DescriptionOf(ShaderProgram::kLit);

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
    // One of the two blocks is enough here, so with just one present this and LitBlockMissing are
    // both true.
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
    ProgramDescription& description = DescriptionToFill(ShaderProgram::kLit);
    description.handle = program;
    description.projection = UniformLocation(program, "projectionMatrix");
    description.modelview = UniformLocation(program, "modelviewMatrix");
    description.normalMatrix = UniformLocation(program, "normalMatrix");
    flatShadingLoc = UniformLocation(program, "flatShading");
    std::string note;
    description.learner = LookUpLearnerUniforms(program, &note);
    RecordUniformNote(kLitProgram, note);
    if (program != 0) {
        LoadProjection(description);
        // A new program starts smooth (0); only a change needs the call.
        if (flatShading) {
            // glUniform1i writes to the program in use, so this relies on LoadProjection leaving
            // the new one current.
            glUniform1i(flatShadingLoc, 1);
        }
    }
}

void SyncFlatShading()
{
    // Without a program there is nothing to tell: InstallLitProgram reads flatShading when one
    // arrives. Otherwise the lit program stays in use afterwards.
    if (lit.handle != 0) {
        glUseProgram(lit.handle);
        glUniform1i(flatShadingLoc, flatShading ? 1 : 0);
    }
}

bool BuildLitProgram()
{
    InstallLitProgram(LinkLitProgram());
    ReportGlErrors();
    return lit.handle != 0;
}

bool EnsureLitProgram()
{
    if (buildTried) {
        return lit.handle != 0;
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
    return litShading && lit.handle != 0;
}

void ResetLitProgram()
{
    // Forgets the program without a GL call to delete it; the next EnsureLitProgram builds anew.
    buildTried = false;
    DescriptionToFill(ShaderProgram::kLit) = ProgramDescription();
    flatShadingLoc = -1;
}
