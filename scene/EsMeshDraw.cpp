/*
 * Draws normals and wireframes on ES from the meshes' triangle textures. For a wireframe,
 * EsWireScope first marks the mesh's visible edge pixels in the stencil, then leaves the test set
 * so that the caller's own filled draw reaches only those; its destructor ends the test. The
 * caller must therefore draw while the scope lives, and scopes must not overlap, as they share one
 * stencil state and one rising mark.
 */
#include "scene/EsMeshDraw.h"

#include "platform/GlApiChoice.h"
#include "scene/AppState.h"
#include "scene/EsShaderBlocks.h"
#include "scene/EsTriangleTextures.h"
#include "scene/ProgramBuild.h"

#include <cstdio>
#include <string>

namespace {

GLuint wireProgram = 0;
bool wireTried = false;
GLint wireProjection = -1;
GLint wireModelview = -1;
GLint wireViewport = -1;
GLint wireCull = -1;
GLint stencilMark = 0;  // the last mark written; marks rise until the stencil is cleared

bool WireProgramReady()
{
    if (!wireTried) {
        wireTried = true;
        const char* const blocks[] = {kEsWireVertexBlock, kEsWireFragmentBlock};
        std::string error;
        wireProgram = RegisterEsShaderBlocks() ? BuildProgram(blocks, error) : 0;
        if (wireProgram == 0) {
            std::fputs("The wireframe's edge mask did not build; wireframes are drawn filled.\n", stderr);
            std::fflush(stderr);
        }
        wireProjection = UniformLocation(wireProgram, "projectionMatrix");
        wireModelview = UniformLocation(wireProgram, "modelviewMatrix");
        wireViewport = UniformLocation(wireProgram, "viewportSize");
        wireCull = UniformLocation(wireProgram, "cullBackFaces");
    }
    return wireProgram != 0;
}

}  // namespace

bool EsFrameNeedsTriangles()
{
    return OnGlEs() && (normalsMode != 0 || !fillMode || vertexNumbers);
}

bool DrawEsNormals(const ProgramDescription& program, SceneMesh mesh)
{
    // Handle 0 is ruled out first, as it would match a normals program whose handle is 0 as well.
    if (!OnGlEs() || program.handle == 0 || program.handle != DescriptionOf(ShaderProgram::kNormals).handle) {
        return false;
    }
    const int triangles = EsTrianglesToDraw(mesh);
    if (triangles > 0 && EsTriangleTexture(mesh) != 0) {
        // Twelve vertices are two for each of three normals and three edges, so 20 triangles take
        // 240.
        DrawFromEsTriangleTexture(mesh, GL_LINES, 12 * triangles);
    }
    return true;
}

EsWireScope::EsWireScope(const ProgramDescription& program, SceneMesh mesh, const Matrix4d& modelview)
{
    if (!OnGlEs() || fillMode || program.handle == 0 || !WireProgramReady()) {
        return;
    }
    const int triangles = EsTrianglesToDraw(mesh);
    if (EsTriangleTexture(mesh) == 0) {
        return;
    }
    active_ = true;
    // Each mesh marks its edges with a mark of its own, so a mark left by
    // another mesh, this frame or before, never lets this one draw.
    if (stencilMark == 0 || stencilMark == 255) {
        // Marks run from 1 to 255, the largest the 0xFF mask can tell apart; the mesh after mark
        // 255 clears the stencil and takes 1 again.
        const GLint zero = 0;
        glClearBufferiv(GL_STENCIL, 0, &zero);
        stencilMark = 0;
    }
    stencilMark++;
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, stencilMark, 0xFF);
    // Only fragments that pass the depth test write the mark; those off the wires are discarded by
    // the shader and leave neither mark nor depth.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    glUseProgram(wireProgram);
    glUniformMatrix4fv(wireProjection, 1, GL_FALSE, projMatrix.ToFloats());
    glUniformMatrix4fv(wireModelview, 1, GL_FALSE, modelview.ToFloats());
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glUniform1i(wireCull, cullEnabled ? 1 : 0);
    glUniform2f(wireViewport, static_cast<GLfloat>(viewport[2]), static_cast<GLfloat>(viewport[3]));
    // With no triangles to draw, the new mark stands on no pixel, so the caller's draw shows
    // nothing.
    if (triangles > 0) {
        DrawFromEsTriangleTexture(mesh, GL_TRIANGLES, 3 * triangles);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, stencilMark, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glUseProgram(program.handle);
}

EsWireScope::~EsWireScope()
{
    if (active_) {
        glDisable(GL_STENCIL_TEST);
    }
}

void ReleaseEsMeshDraw()
{
    ReleaseEsTriangleTextures();
    if (wireProgram != 0) {
        glDeleteProgram(wireProgram);
        wireProgram = 0;
    }
    wireTried = false;
}
