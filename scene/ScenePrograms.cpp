#include "scene/ScenePrograms.h"

#include "platform/GlApiChoice.h"
#include "scene/AppState.h"
#include "scene/EsShaderBlocks.h"
#include "scene/GlDiagnostics.h"
#include "scene/LitProgram.h"
#include "scene/ProgramBuild.h"
#include "scene/ProgramDescription.h"
#include "scene/ProgramStatus.h"
#include "scene/Projection.h"
#include "scene/ShaderFileHint.h"
#include "scene/UvCheckerProgram.h"
#include "shaders/GlShaderMgr.h"

#include <cstdio>
#include <string>

namespace {

const char* const plainBlocks[] = {"vertexShader_PosColorOnly2", "fragmentShader_simple"};
const char* const normalsBlocks[] = {"vertexShader_PosColorNormalInfo", "geomShaderNormals",
                                     "fragmentShader_simple"};
// ES draws the normals with its own vertex block in place of the file's
// vertex and geometry blocks (scene/EsShaderBlocks.h).
const char* const esNormalsBlocks[] = {kEsNormalsVertexBlock, "fragmentShader_simple"};
const char* const geometryBlock = "geomShaderNormals";

bool lastBuildComplete = false;
NormalsSwitchLocations normalsSwitches;
// What the reader said when the last read failed; empty after a clean read.
std::string readFailure;

// A program's first error, or the reader's when one of its blocks is missing
// after a failed read: that says why it is missing.
std::string WhyFailed(const std::string& firstError, bool blockMissing)
{
    return blockMissing && !readFailure.empty() ? readFailure : firstError;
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

bool NormalsBlockMissing()
{
    return OnGlEs() ? AnyBlockMissing(esNormalsBlocks) : AnyBlockMissing(normalsBlocks);
}

// The normals program on ES. The shipped geometry block is replaced without
// a word; an edited one is the learner's own, which ES cannot run: the
// manager refuses it with its message, and the program fails.
GLuint BuildEsNormalsProgram(const char* fileName, std::string& firstError)
{
    // Registered first: a missing block then means the file's.
    const bool registered = RegisterEsShaderBlocks();
    const ShdrInfo* geometry = GlShaderMgr::FindShdrInfo(geometryBlock);
    if (geometry != nullptr && !IsShippedGeometryBlock(geometry->source)) {
        GlShaderMgr::CompileShader(geometryBlock);
        firstError = GlShaderMgr::lastFailure;
        return 0;
    }
    if (!registered) {
        firstError = GlShaderMgr::lastFailure;
        return 0;
    }
    return BuildProgramFor(kNormalsProgram, esNormalsBlocks, fileName, firstError);
}

// Reads the file and builds the plain and normals programs, recording both.
SceneProgramPair BuildProgramPair(const char* fileName)
{
    // Whatever blocks were registered are compiled below, and every missing
    // one is reported by name; a program that misses one because the file
    // could not be read, or broke off, shows why the reader stopped.
    readFailure = GlShaderMgr::LoadShaderSource(fileName) ? std::string() : GlShaderMgr::lastReadError;
    SceneProgramPair programs;
    std::string firstError;
    programs.plain = BuildProgramFor(kPlainProgram, plainBlocks, fileName, firstError);
    RecordProgramBuild(kPlainProgram, programs.plain != 0, WhyFailed(firstError, AnyBlockMissing(plainBlocks)));
    programs.normals = OnGlEs() ? BuildEsNormalsProgram(fileName, firstError)
                                : BuildProgramFor(kNormalsProgram, normalsBlocks, fileName, firstError);
    RecordProgramBuild(kNormalsProgram, programs.normals != 0, WhyFailed(firstError, NormalsBlockMissing()));
    lastBuildComplete = programs.plain != 0 && programs.normals != 0;
    return programs;
}

bool PairLacksABlock(const SceneProgramPair& programs)
{
    return (programs.plain == 0 && AnyBlockMissing(plainBlocks)) ||
           (programs.normals == 0 && NormalsBlockMissing());
}

// What a failed program leaves drawing: `next` is what is installed now.
const char* Outcome(SceneProgramId id, GLuint next)
{
    if (next != 0) {
        return "the last good one stays";
    }
    return id == kLitProgram ? "there is none, so lighting stays off" : "there is none, so its passes are skipped";
}

// After a reload that did not build everything, one line naming each
// program that failed and what draws instead, e.g.
// "Lumivex.glsl: the lit program did not build; the last good one stays."
void ReportFailedPrograms(const char* fileName, const GLuint (&built)[kSceneProgramCount],
                          const GLuint (&next)[kSceneProgramCount], const bool (&tried)[kSceneProgramCount],
                          bool checkerFailed, bool checkerHeld)
{
    std::string line = std::string(fileName) + ":";
    const char* separator = " ";
    for (int i = 0; i < kSceneProgramCount; i++) {
        const SceneProgramId id = static_cast<SceneProgramId>(i);
        if (!tried[i] || built[i] != 0) {
            continue;
        }
        line = line + separator + "the " + SceneProgramName(id) + " program did not build; " + Outcome(id, next[i]);
        separator = "; ";
        // The plain and normals programs are replaced together: one that
        // built stays unused beside one that did not.
        const int other = i == kPlainProgram ? kNormalsProgram : kPlainProgram;
        if (i != kLitProgram && built[other] != 0 && next[other] != built[other]) {
            line = line + ", and so does the last good " + SceneProgramName(static_cast<SceneProgramId>(other)) +
                   " program";
        }
    }
    if (checkerFailed) {
        line = line + separator + "the checker program did not build; " +
               (checkerHeld ? "the last good one stays" : "there is none, so the T view stays off");
    }
    line += ".\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace

SceneProgramPair BuildScenePrograms(const char* fileName)
{
    const SceneProgramPair programs = BuildProgramPair(fileName);
    if (PairLacksABlock(programs)) {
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
    ProgramDescription& plain = DescriptionToFill(ShaderProgram::kPlain);
    ProgramDescription& normals = DescriptionToFill(ShaderProgram::kNormals);
    plain.handle = programs.plain;
    normals.handle = programs.normals;
    plain.projection = UniformLocation(plain.handle, "projectionMatrix");
    plain.modelview = UniformLocation(plain.handle, "modelviewMatrix");
    normals.projection = UniformLocation(normals.handle, "projectionMatrix");
    normals.modelview = UniformLocation(normals.handle, "modelviewMatrix");
    normalsSwitches.drawEdges = UniformLocation(normals.handle, "drawEdges");
    normalsSwitches.cullBackFaces = UniformLocation(normals.handle, "cullBackFaces");
    std::string note;
    plain.learner = LookUpLearnerUniforms(plain.handle, &note);
    RecordUniformNote(kPlainProgram, note);
    normals.learner = LookUpLearnerUniforms(normals.handle, &note);
    RecordUniformNote(kNormalsProgram, note);
    if (OnGlEs()) {
        // ES has no uniform initialisers: cullBackFaces starts at 0 there.
        SyncCullBackFaces();
    }
}

const NormalsSwitchLocations& NormalsSwitches()
{
    return normalsSwitches;
}

void SetDrawEdges(int drawEdges)
{
    glUniform1i(normalsSwitches.drawEdges, drawEdges);
}

void SyncCullBackFaces()
{
    const GLuint normals = DescriptionOf(ShaderProgram::kNormals).handle;
    if (normals == 0) {
        return;
    }
    glUseProgram(normals);
    glUniform1i(normalsSwitches.cullBackFaces, cullEnabled ? 1 : 0);
}

bool ReloadScenePrograms(const char* fileName)
{
    GlShaderMgr::ResetRegistry();
    const SceneProgramPair built = BuildProgramPair(fileName);
    // Every program the file holds blocks for is built, so a save shows all
    // its errors at once; the lit one also when lighting was asked for, so
    // that its loss is told. Building it does not turn lighting on.
    const bool litTried = ShaderFileHoldsLitBlocks() || LitProgramRequested();
    const GLuint builtLit = litTried ? LinkLitProgram() : 0;
    if (litTried && builtLit == 0) {
        RecordProgramBuild(kLitProgram, false, WhyFailed(StatusOfProgram(kLitProgram).firstError, LitBlockMissing()));
    }
    if (PairLacksABlock(built) || (litTried && builtLit == 0 && LitBlockMissing())) {
        HintWhereTheShaderFileIsRead(fileName);
    }
    const bool pairBuilt = built.plain != 0 && built.normals != 0;
    const bool complete = pairBuilt && (!litTried || builtLit != 0);

    const SceneProgramPair old{DescriptionOf(ShaderProgram::kPlain).handle,
                               DescriptionOf(ShaderProgram::kNormals).handle};
    const GLuint oldLit = DescriptionOf(ShaderProgram::kLit).handle;
    // The plain and normals programs are installed together, the lit one on
    // its own.
    const SceneProgramPair next{Chosen(old.plain, built.plain, pairBuilt),
                                Chosen(old.normals, built.normals, pairBuilt)};
    const GLuint nextLit = Chosen(oldLit, builtLit, builtLit != 0);
    DeleteUnless(built.plain, next.plain);
    DeleteUnless(built.normals, next.normals);
    DeleteUnless(builtLit, nextLit);
    if (next.plain != old.plain || next.normals != old.normals || nextLit != oldLit) {
        DeleteUnless(old.plain, next.plain);
        DeleteUnless(old.normals, next.normals);
        DeleteUnless(oldLit, nextLit);
        // Programs that stay keep their locations: each program's learner
        // uniforms are checked, and a mismatch said, once.
        if (next.plain != old.plain || next.normals != old.normals) {
            InstallScenePrograms(next);
        }
        if (nextLit != oldLit) {
            InstallLitProgram(nextLit);
        }
        LoadProjectionIntoPrograms();
        SyncCullBackFaces();
    }
    // The checker is rebuilt whenever the view has been asked for, so a save
    // shows its errors beside the others'; a view never used costs nothing.
    const bool checkerHeld = DescriptionOf(ShaderProgram::kChecker).handle != 0;
    const UvCheckerReload checker = ReloadUvCheckerProgram();
    ReportGlErrors();
    if (complete && checker != UvCheckerReload::Failed) {
        printf("Reloaded the shaders from %s.\n", fileName);
        return true;
    }
    ReportFailedPrograms(fileName, {built.plain, built.normals, builtLit}, {next.plain, next.normals, nextLit},
                         {true, true, litTried}, checker == UvCheckerReload::Failed, checkerHeld);
    return false;
}
