#include "scene/Projection.h"

#include "core/AppState.h"
#include "core/GlDiagnostics.h"
#include "scene/LitProgram.h"
#include "scene/SceneObjects.h"

#include <GL/glew.h>

namespace {

const double nearPlane = 20.0;
const double farPlane = 38.0;
const double baseHalfWidth = 8.0;
const double baseHalfHeight = 6.0;

}  // namespace

void LoadProjection(GLuint program, GLint location)
{
    if (!glIsProgram(program)) {
        return;  // set-up could not build it
    }
    glUseProgram(program);
    glUniformMatrix4fv(location, 1, GL_FALSE, projMatrix.ToFloats());
}

Matrix4d FrustumProjection(int width, int height)
{
    const double w = (width == 0) ? 1.0 : width;
    const double h = (height == 0) ? 1.0 : height;
    const double ratio = (w * baseHalfHeight) / (h * baseHalfWidth);
    double halfWidth = baseHalfWidth;
    double halfHeight = baseHalfHeight;
    if (ratio > 1.0) {
        halfWidth = baseHalfWidth * ratio;
    } else {
        halfHeight = baseHalfHeight / ratio;
    }

    Matrix4d p;
    for (double& v : p.m) {
        v = 0.0;
    }
    p.m[0] = 2.0 * nearPlane / (2.0 * halfWidth);
    p.m[5] = 2.0 * nearPlane / (2.0 * halfHeight);
    p.m[10] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    p.m[11] = -1.0;
    p.m[14] = -2.0 * farPlane * nearPlane / (farPlane - nearPlane);
    return p;
}

void OnResize(GLFWwindow* /*window*/, int width, int height)
{
    glViewport(0, 0, width, height);
    projMatrix = FrustumProjection(width, height);
    LoadProjection(programPlain, projLocPlain);
    LoadProjection(programNormals, projLocNormals);
    // Built only once lighting is first turned on; until then not even asked
    // about, so a run without lighting makes the same calls as before.
    if (programLit != 0) {
        LoadProjection(programLit, projLocLit);
    }
    ReportGlErrors();
}
