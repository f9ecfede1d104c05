#include "scene/RenderPasses.h"

#include "scene/AppState.h"
#include "scene/EsMeshDraw.h"
#include "scene/EsTriangleTextures.h"
#include "scene/SceneMeshArrays.h"
#include "scene/LearnerUniforms.h"
#include "scene/LitProgram.h"
#include "scene/ProgramDescription.h"
#include "scene/SceneDraw.h"
#include "scene/ScenePrograms.h"
#include "scene/ShapeLab.h"
#include "scene/ShapeLabDraw.h"
#include "scene/UvCheckerProgram.h"

#include <GL/glew.h>

namespace {

// One render pass: its program, and the drawEdges value to set (-1: leave
// it alone).
struct RenderPass {
    ShaderProgram program;
    int drawEdges;
};

const RenderPass plainPass = {ShaderProgram::kPlain, -1};
const RenderPass normalsWithEdgesPass = {ShaderProgram::kNormals, 1};
const RenderPass normalsOnlyPass = {ShaderProgram::kNormals, 0};
const RenderPass litPass = {ShaderProgram::kLit, -1};

// The passes of each normals mode.
const RenderPass* const passesByMode[3][2] = {
    {&plainPass, nullptr},
    {&normalsWithEdgesPass, nullptr},
    {&normalsOnlyPass, &plainPass},
};

// Lighting stands in for the plain pass; the normals passes stay unlit. A
// pass whose program could not be built is skipped: drawing with program 0
// would draw fixed-function lines and raise an error at every uniform.
void RunPass(const RenderPass& plainOrNormals)
{
    const bool lit = &plainOrNormals == &plainPass && LitShadingActive();
    const RenderPass& pass = lit ? litPass : plainOrNormals;
    const ProgramDescription& program = DescriptionOf(pass.program);
    if (program.handle == 0) {
        return;
    }
    glUseProgram(program.handle);
    if (pass.drawEdges >= 0) {
        SetDrawEdges(pass.drawEdges);
    }
    UploadLearnerUniforms(program.learner);
    if (LabShown()) {
        // The shape lab: its shape alone, in the checker's pass or this one.
        if (&plainOrNormals == &plainPass && UvCheckerActive()) {
            DrawUvCheckedShapes(lit);
        } else {
            DrawLabShape(program, 0, 2, -1);
        }
        return;
    }
    DrawSurfaceAndFloor(program);
    // The checker takes the shapes of the passes that draw meshes (plain or
    // lit), never the normals passes.
    if (&plainOrNormals == &plainPass && UvCheckerActive()) {
        DrawUvCheckedShapes(lit);
    } else {
        DrawShapes(program);
    }
}

// The shown meshes as the ES passes draw them from textures, refilled and
// uploaded only when their counts change (scene/EsTriangleTextures.h).
SceneMeshArrays esMeshes;

void PrepareEsFrame()
{
    if (!EsFrameNeedsTriangles()) {
        return;
    }
    // After a release every texture is gone: all are uploaded again.
    const SceneMesh first = LabShown() ? SceneMesh::kLabShape : SceneMesh::kFloor;
    if (EsTriangleTexture(first) == 0) {
        esMeshes = SceneMeshArrays();
    }
    if (!esMeshes.Update(false)) {
        return;
    }
    if (LabShown()) {
        UploadEsTriangleTexture(SceneMesh::kLabShape, esMeshes.Mesh(SceneMesh::kLabShape));
        return;
    }
    for (int m = 0; m < kSceneMeshCount; m++) {
        UploadEsTriangleTexture(static_cast<SceneMesh>(m), esMeshes.Mesh(static_cast<SceneMesh>(m)));
    }
}

bool Built(ShaderProgram program)
{
    return DescriptionOf(program).handle != 0;
}

}  // namespace

void DrawRenderPasses()
{
    PrepareEsFrame();
    for (const RenderPass* pass : passesByMode[normalsMode]) {
        if (pass != nullptr) {
            RunPass(*pass);
        }
    }
}

const char* MissingPassProgram()
{
    for (const RenderPass* pass : passesByMode[normalsMode]) {
        if (pass == nullptr) {
            continue;
        }
        if (pass == &plainPass && litShading) {
            if (!Built(ShaderProgram::kLit)) {
                return "lit";
            }
        } else if (!Built(pass->program)) {
            return pass == &plainPass ? "plain" : "normals";
        }
        if (pass == &plainPass && uvChecker && !Built(ShaderProgram::kChecker)) {
            return "checker";
        }
    }
    return nullptr;
}
