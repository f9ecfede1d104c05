/*
 * Draws the lab's shape with the program already in use. It fetches the mesh for the wanted
 * layout, sets colour and modelview, sets up buffers if there are none yet, then draws normals or
 * triangles. The modelview is uploaded before either kind of draw.
 */
#include "scene/ShapeLabDraw.h"

#include "geom/GlGeomBase.h"
#include "scene/AppState.h"
#include "scene/DrawLimits.h"
#include "scene/EsMeshDraw.h"
#include "scene/SceneDraw.h"
#include "scene/ShapeLab.h"

#include <GL/glew.h>

namespace {

// Indexed by LabShape; the first row belongs to the scene, which returns before a colour is set.
const float kColors[kLabShapeCount][3] = {
    {0.0f, 0.0f, 0.0f},  {0.6f, 0.4f, 1.0f}, {0.4f, 0.9f, 0.4f}, {0.8f, 0.0f, 0.0f},
    {1.0f, 0.6f, 0.2f},  {0.3f, 0.7f, 1.0f}, {1.0f, 0.4f, 0.4f}, {0.3f, 0.9f, 0.8f},
};

}  // namespace

void DrawLabShape(const ProgramDescription& program, int posLoc, int normalLoc, int texLoc)
{
    GlGeomBase* shape = LabMesh(texLoc >= 0);
    if (shape == nullptr) {
        return;
    }
    const float* rgb = kColors[static_cast<int>(labState.shape)];
    // A constant value for attribute 1, so one colour covers the whole shape.
    glVertexAttrib3f(1, rgb[0], rgb[1], rgb[2]);
    const Matrix4d modelview = LabModelview(viewMatrix, projMatrix);
    UploadPassModelview(program, modelview);
    if (shape->vao == 0) {
        shape->SetupBuffers(posLoc, normalLoc, texLoc);
    }
    if (DrawEsNormals(program, SceneMesh::kLabShape)) {
        return;
    }
    const EsWireScope wire(program, SceneMesh::kLabShape, modelview);
    if (drawLimits.limited) {
        shape->DrawFirst(static_cast<std::int64_t>(drawLimits.end[static_cast<int>(SceneMesh::kLabShape)]));
    } else {
        shape->Draw();
    }
}
