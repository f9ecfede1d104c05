/*
 * Draws the shown meshes with a program that packs depth into colour, reads the pixels back and
 * unpacks each into a float. The program and the target are made on first need and kept in
 * file-level variables for later calls; ReleaseEsDepthRead drops them, and a read after that makes
 * them anew. Matrices, fill and culling choices come from AppState and the mesh list, while
 * ReadEsDepths itself sets neither the viewport nor the depth test.
 */
#include "scene/EsDepthRead.h"

#include "scene/AppState.h"
#include "scene/EsShaderBlocks.h"
#include "scene/EsTriangleTextures.h"
#include "scene/ProgramBuild.h"
#include "scene/SceneMeshArrays.h"
#include "scene/SceneTargets.h"

#include <GL/glew.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

GLuint program = 0;
bool tried = false;
GLint projectionLoc = -1, modelviewLoc = -1, edgesOnlyLoc = -1, viewportLoc = -1, cullLoc = -1;
GLuint framebuffer = 0, colour = 0, depth = 0;
int targetWidth = 0, targetHeight = 0;
// Kept between calls; TargetReady sizes it at four bytes a pixel.
std::vector<uint8_t> rgba;

bool ProgramReady()
{
    if (!tried) {
        // Set before the build, so that a failed one is not tried again, nor its message repeated,
        // until ReleaseEsDepthRead.
        tried = true;
        const char* const blocks[] = {kEsWireVertexBlock, kEsDepthFragmentBlock};
        std::string error;
        program = RegisterEsShaderBlocks() ? BuildProgram(blocks, error) : 0;
        projectionLoc = UniformLocation(program, "projectionMatrix");
        modelviewLoc = UniformLocation(program, "modelviewMatrix");
        edgesOnlyLoc = UniformLocation(program, "edgesOnly");
        viewportLoc = UniformLocation(program, "viewportSize");
        cullLoc = UniformLocation(program, "cullBackFaces");
        if (program == 0) {
            std::fputs("The vertex numbers' depth pass did not build; no number is dimmed as hidden.\n", stderr);
            std::fflush(stderr);
        }
    }
    return program != 0;
}

// A colour and a depth target of the frame's size, made anew when it changes.
bool TargetReady(int width, int height)
{
    if (framebuffer != 0 && width == targetWidth && height == targetHeight) {
        return true;
    }
    if (framebuffer == 0) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colour);
        glGenRenderbuffers(1, &depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // An incomplete target is remembered as 0 x 0, so the next call misses the early return and
    // sets up the storage again under the same names.
    targetWidth = complete ? width : 0;
    targetHeight = complete ? height : 0;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return complete;
}

}  // namespace

bool ReadEsDepths(int width, int height, std::vector<float>& depths)
{
    if (!ProgramReady() || !TargetReady(width, height)) {
        return false;
    }
    GLint previousProgram = 0, previousFramebuffer = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // White unpacks to 16777215 / 16777215, so pixels that no mesh covers read as depth 1.
    const GLfloat far[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat farDepth = 1.0f;
    glClearBufferfv(GL_COLOR, 0, far);
    glClearBufferfv(GL_DEPTH, 0, &farDepth);
    glUseProgram(program);
    glUniformMatrix4fv(projectionLoc, 1, GL_FALSE, projMatrix.ToFloats());
    glUniform1i(edgesOnlyLoc, fillMode ? 0 : 1);
    glUniform1i(cullLoc, cullEnabled ? 1 : 0);
    glUniform2f(viewportLoc, static_cast<GLfloat>(width), static_cast<GLfloat>(height));
    ShownTargets shown;
    SceneTargets(shownMeshes, -1, shown);
    for (int t = 0; t < shown.count; t++) {
        const int triangles = EsTrianglesToDraw(shown.meshes[t]);
        if (triangles <= 0 || EsTriangleTexture(shown.meshes[t]) == 0) {
            continue;
        }
        glUniformMatrix4fv(modelviewLoc, 1, GL_FALSE, shown.targets[t].modelview.ToFloats());
        DrawFromEsTriangleTexture(shown.meshes[t], GL_TRIANGLES, 3 * triangles);
    }
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    // A row is 4 * width bytes, so alignment 4 adds no padding and the read fits rgba; with 8,
    // rows of width 3 would start 16 bytes apart instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);

    glUseProgram(static_cast<GLuint>(previousProgram));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));

    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < pixels; i++) {
        const uint8_t* p = &rgba[4 * i];
        // Red holds the top eight bits, green the middle and blue the low, as the fragment block
        // packs them: depth 0.5 becomes 8388608, the bytes 128, 0, 0, and comes back as about 0.5.
        const uint32_t value = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        depths[i] = static_cast<float>(static_cast<double>(value) / 16777215.0);
    }
    return true;
}

void ReleaseEsDepthRead()
{
    if (framebuffer != 0) {
        glDeleteFramebuffers(1, &framebuffer);
        const GLuint buffers[2] = {colour, depth};
        glDeleteRenderbuffers(2, buffers);
        framebuffer = colour = depth = 0;
    }
    if (program != 0) {
        glDeleteProgram(program);
        program = 0;
    }
    // Lets the next read build the program again, even if the last build failed.
    tried = false;
    targetWidth = targetHeight = 0;
}
