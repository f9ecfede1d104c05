/*
 * Draws the scene once in the program already in use. For each mesh it composes a modelview from
 * viewMatrix, sets a constant colour, uploads the matrices and issues the draw. The floor and the
 * surface go through DrawMeshStrips as indexed strips, the other shapes through DrawShape. Both
 * helpers let the ES normals path take the mesh first, and otherwise cut the draw at drawLimits
 * when the frame is limited. UploadModelview has to come before either helper, since neither calls
 * it.
 */
#include "scene/SceneDraw.h"

#include "core/MathConstants.h"
#include "core/NormalMatrix.h"
#include "scene/AppState.h"
#include "scene/DrawLimits.h"
#include "scene/EsMeshDraw.h"
#include "scene/GlDiagnostics.h"
#include "scene/ProgramDescription.h"
#include "scene/SceneObjects.h"

#include <GL/glew.h>

#include <cstdint>

namespace {

const double piOver6 = kPi / 6;
const double twoPi = 2 * kPi;
const Vector3d yAxis{0.0, 1.0, 0.0};
const Vector3d zAxis{0.0, 0.0, 1.0};

// Colours, attribute 1.
const float floorColor[3] = {1.0f, 0.4f, 0.4f};
const float surfaceColor[3] = {1.0f, 0.8f, 0.4f};
const float barColor[3] = {0.4f, 0.9f, 0.4f};
const float ringColor[3] = {0.8f, 0.0f, 0.0f};
const float ellipsoidColor[3] = {0.6f, 0.4f, 1.0f};

// Sets the value attribute 1 takes while its array is disabled. This is context state, not part of
// a vertex array object, so it survives VAO binds until set again.
void SetColor(const float* rgb)
{
    glVertexAttrib3f(1, rgb[0], rgb[1], rgb[2]);
}

void UploadModelview(const ProgramDescription& program, const Matrix4d& modelview)
{
    glUniformMatrix4fv(program.modelview, 1, GL_FALSE, modelview.ToFloats());
    // Only the lit pass takes a normal matrix; the others make no call for it.
    if (program.normalMatrix >= 0) {
        glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, NormalMatrix(modelview).ToFloats());
    }
}

// n strips of `count` indices each, laid end to end in the bound element buffer.
void DrawStrips(int n, int count)
{
    // Strip offsets are in bytes: with count = 8 the strips start at 0, 32, 64 and so on.
    const uintptr_t stripBytes = static_cast<uintptr_t>(count) * sizeof(uint32_t);
    for (int i = 0; i < n; i++) {
        glDrawElements(GL_TRIANGLE_STRIP, count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(stripBytes * static_cast<uintptr_t>(i)));
    }
}

// The triangle playback's part of those strips: each strip's indices that
// lie before `end`, where they make a triangle.
void DrawStripsBefore(int n, int count, size_t end)
{
    const uintptr_t stripBytes = static_cast<uintptr_t>(count) * sizeof(uint32_t);
    // With count = 10 and end = 23, strips 0 and 1 are drawn whole and strip 2 gives its first 3
    // indices. With end = 22, strip 2 has only 2 left, too few for a triangle, and is skipped.
    // With end = 0 nothing is drawn.
    for (int i = 0; i < n && static_cast<size_t>(i) * count < end; i++) {
        const size_t left = end - static_cast<size_t>(i) * count;
        const int drawn = left < static_cast<size_t>(count) ? static_cast<int>(left) : count;
        if (drawn >= 3) {
            glDrawElements(GL_TRIANGLE_STRIP, drawn, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(stripBytes * static_cast<uintptr_t>(i)));
        }
    }
}

void DrawMeshStrips(const ProgramDescription& program, SceneMesh mesh, const Matrix4d& modelview, int n, int count)
{
    if (DrawEsNormals(program, mesh)) {
        return;
    }
    // Named so that it lives to the end of the function and spans the draw calls below; an unnamed
    // temporary would end before them.
    const EsWireScope wire(program, mesh, modelview);
    if (drawLimits.limited) {
        DrawStripsBefore(n, count, drawLimits.end[static_cast<int>(mesh)]);
    } else {
        DrawStrips(n, count);
    }
}

void DrawShape(const ProgramDescription& program, SceneMesh mesh, const Matrix4d& modelview, GlGeomBase& shape)
{
    if (DrawEsNormals(program, mesh)) {
        return;
    }
    const EsWireScope wire(program, mesh, modelview);
    if (drawLimits.limited) {
        shape.DrawFirst(static_cast<std::int64_t>(drawLimits.end[static_cast<int>(mesh)]));
    } else {
        shape.Draw();
    }
}

}  // namespace

void UploadPassModelview(const ProgramDescription& program, const Matrix4d& modelview)
{
    UploadModelview(program, modelview);
}

Matrix4d SurfaceModelview(const Matrix4d& view)
{
    Matrix4d m = view;
    m.Translate(2.5, 0.8, 2.5).Scale(0.35, 0.8, 0.35);
    return m;
}

Matrix4d ShapeGroupTransform(const Matrix4d& view)
{
    Matrix4d m = view;
    m.Translate(-2.5, 2.0, -2.5);
    return m;
}

Matrix4d BarModelview(const Matrix4d& group, bool second)
{
    Matrix4d m = group;
    m.Translate(0.0, 0.0, second ? -0.3 : 0.3).Rotate(second ? piOver6 : -piOver6, zAxis).Scale(0.4, 2.0, 0.2);
    return m;
}

Matrix4d RingModelview(const Matrix4d& group)
{
    Matrix4d m = group;
    m.Scale(0.8, 0.8, 0.8);
    return m;
}

// Points are scaled, moved 1.8 along z, then turned about y, so the offset itself orbits. In the
// group, the centre is (0, 0, 1.8) at phase 0 and (1.8, 0, 0) at phase 0.25.
Matrix4d EllipsoidModelview(const Matrix4d& group, double phase)
{
    Matrix4d m = group;
    m.Rotate(twoPi * phase, yAxis).Translate(0.0, 0.0, 1.8).Scale(0.5, 0.2, 1.0);
    return m;
}

void DrawSurfaceAndFloor(const ProgramDescription& program)
{
    const int n = meshResolution;

    glBindVertexArray(floorVao);
    glVertexAttrib3f(2, 0.0f, 1.0f, 0.0f);
    SetColor(floorColor);
    UploadModelview(program, viewMatrix);
    // A strip of k indices makes k - 2 triangles: at n = 4 a floor strip has 10 indices and 8
    // triangles, a surface strip 9 and 7.
    DrawMeshStrips(program, SceneMesh::kFloor, viewMatrix, n, 2 * n + 2);

    glBindVertexArray(surfaceVao);
    const Matrix4d surface = SurfaceModelview(viewMatrix);
    SetColor(surfaceColor);
    UploadModelview(program, surface);
    DrawMeshStrips(program, SceneMesh::kSurface, surface, n, 2 * n + 1);

    ReportFrameGlErrors();
}

void DrawShapes(const ProgramDescription& program)
{
    DrawShapesOf(program, cylinderShape, torusShape, sphereShape);
}

void DrawShapesOf(const ProgramDescription& program, GlGeomCylinder& cylinder, GlGeomTorus& torus,
                  GlGeomSphere& sphere)
{
    const Matrix4d group = ShapeGroupTransform(viewMatrix);

    SetColor(barColor);
    const Matrix4d bar0 = BarModelview(group, false);
    UploadModelview(program, bar0);
    DrawShape(program, SceneMesh::kCylinder, bar0, cylinder);
    const Matrix4d bar1 = BarModelview(group, true);
    UploadModelview(program, bar1);
    // Both bars use the kCylinder limit, so during playback they grow by the same triangles.
    DrawShape(program, SceneMesh::kCylinder, bar1, cylinder);

    SetColor(ringColor);
    const Matrix4d ring = RingModelview(group);
    UploadModelview(program, ring);
    DrawShape(program, SceneMesh::kTorus, ring, torus);

    SetColor(ellipsoidColor);
    const Matrix4d ellipsoid = EllipsoidModelview(group, animPhase);
    UploadModelview(program, ellipsoid);
    DrawShape(program, SceneMesh::kSphere, ellipsoid, sphere);
}
