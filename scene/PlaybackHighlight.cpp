/*
 * Redraws the last triangle the playback has reached on each shown mesh, straight from the mesh's
 * own GL buffers. SceneTargets supplies the meshes with their modelview matrices, PlaybackOf tells
 * where the drawn indices end, and VertexArrayOf finds the buffers to read. The GL state changed
 * for this is put back after the loop.
 */
#include "scene/PlaybackHighlight.h"

#include "platform/GlApiChoice.h"
#include "scene/AppState.h"
#include "scene/ProgramDescription.h"
#include "scene/SceneMeshArrays.h"
#include "scene/SceneObjects.h"
#include "scene/SceneTargets.h"
#include "scene/ShapeLab.h"
#include "scene/UvCheckerProgram.h"

#include <GL/glew.h>

#include <cstdint>

namespace {

const float highlightColor[3] = {1.0f, 1.0f, 0.2f};

// The vertex array each target draws from: the checker's textured copies
// while it draws the shapes, as shownMeshes holds them.
GLuint VertexArrayOf(SceneMesh mesh)
{
    // Asks shownMeshes, not the checker itself, so that the vertex array matches the numbering the
    // playback counts were made for.
    const bool textured = shownMeshes.TexturedShapes();
    switch (mesh) {
    case SceneMesh::kFloor:
        return floorVao;
    case SceneMesh::kSurface:
        return surfaceVao;
    case SceneMesh::kSphere:
        return textured ? uvSphereShape.vao : sphereShape.vao;
    case SceneMesh::kCylinder:
        return textured ? uvCylinderShape.vao : cylinderShape.vao;
    case SceneMesh::kTorus:
        return textured ? uvTorusShape.vao : torusShape.vao;
    case SceneMesh::kLabShape: {
        const GlGeomBase* shape = LabMesh(textured);
        // With no lab mesh this gives 0, which the drawing loop skips.
        return shape != nullptr ? shape->vao : 0;
    }
    }
    return 0;
}

}  // namespace

void DrawPlaybackHighlight()
{
    const ProgramDescription& plain = DescriptionOf(ShaderProgram::kPlain);
    if (!playbackOn || plain.handle == 0) {
        return;
    }
    ShownTargets shown;
    SceneTargets(shownMeshes, playbackTriangles, shown);
    glUseProgram(plain.handle);
    // Filled and seen from both sides (a strip's odd triangles come out of
    // three indices wound the other way), drawn just in front of the mesh.
    if (!OnGlEs()) {
        // OpenGL ES has no glPolygonMode; its triangles are filled anyway.
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the fill towards the viewer, so it is not lost to the depth of the same
    // triangle already drawn.
    glPolygonOffset(-1.0f, -2.0f);
    // Constant attribute values belong to the context, not to a vertex array, so setting them once
    // serves the whole loop. They apply only where the bound vertex array has that attribute's
    // array disabled.
    glVertexAttrib3f(1, highlightColor[0], highlightColor[1], highlightColor[2]);
    glVertexAttrib3f(2, 0.0f, 1.0f, 0.0f);
    for (int t = 0; t < shown.count; t++) {
        const geom::FirstTriangles first = PlaybackOf(shown.meshes[t]);
        const GLuint vao = VertexArrayOf(shown.meshes[t]);
        if (!first.hasLast || vao == 0) {
            continue;
        }
        glBindVertexArray(vao);
        glUniformMatrix4fv(plain.modelview, 1, GL_FALSE, shown.targets[t].modelview.ToFloats());
        // The triangle is the three indices ending at first.end, and the offset is in bytes: an
        // end of 12 starts at index 9, byte 36. The hasLast test above comes first because without
        // a last triangle there is nothing to step back to.
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(first.end - 3) * sizeof(uint32_t)));
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (!OnGlEs()) {
        glPolygonMode(GL_FRONT_AND_BACK, fillMode ? GL_FILL : GL_LINE);
    }
    if (cullEnabled) {
        glEnable(GL_CULL_FACE);
    }
}
