#include "scene/Projection.h"

#include "scene/AppState.h"
#include "scene/GlDiagnostics.h"
#include "scene/ProgramDescription.h"
#include "scene/ShapeLab.h"

#include <GL/glew.h>

namespace {

// The view box: half-extents 8 and 6 at distance 20 from the eye. It fixes
// the framing, that is the projection's x and y scales 20/halfWidth and
// 20/halfHeight, whatever depth range is kept in view.
const double boxDistance = 20.0;
const double baseHalfWidth = 8.0;
const double baseHalfHeight = 6.0;

// Every point of the scene lies within 7.89 of the point the viewer looks at
// (the floor's corners are farthest: sqrt(5^2 + 5^2 + 3.5^2)), and the viewer
// stays 25 to 37 from it, so every depth lies between 17.1 and 44.9 at any
// pitch and yaw. About a unit more on both sides covers the normal lines
// (a quarter unit long) with room to spare and costs no depth precision worth
// noting (far / near below 3).
const double nearPlane = 16.0;
const double farPlane = 46.0;

// The lab's shape lies within about 2 of the origin (its bounding box is two
// thirds of the frame at the start distance 29/6; in a window taller than
// wide it may reach 2.5), and its viewer stays 25/6 to 37/6 from it.
const double labNearPlane = 1.0;
const double labFarPlane = 9.0;

Matrix4d Frustum(int width, int height, double near, double far)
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
    // The frustum's near-plane rectangle is the box scaled to the near plane,
    // half-extents halfWidth * nearPlane / boxDistance and likewise for the
    // height; 2 near / (right - left) then reduces to boxDistance / halfWidth,
    // written so that it is bit for bit the scale the box sets.
    p.m[0] = boxDistance / halfWidth;
    p.m[5] = boxDistance / halfHeight;
    p.m[10] = -(far + near) / (far - near);
    p.m[11] = -1.0;
    p.m[14] = -2.0 * far * near / (far - near);
    return p;
}

}  // namespace

void LoadProjection(const ProgramDescription& program)
{
    if (!glIsProgram(program.handle)) {
        return;  // set-up could not build it
    }
    glUseProgram(program.handle);
    glUniformMatrix4fv(program.projection, 1, GL_FALSE, projMatrix.ToFloats());
}

Matrix4d FrustumProjection(int width, int height)
{
    return Frustum(width, height, nearPlane, farPlane);
}

Matrix4d LabFrustumProjection(int width, int height)
{
    return Frustum(width, height, labNearPlane, labFarPlane);
}

Matrix4d CurrentProjection(int width, int height)
{
    return LabShown() ? LabFrustumProjection(width, height) : FrustumProjection(width, height);
}

void ReloadProjection()
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    projMatrix = CurrentProjection(viewport[2], viewport[3]);
    LoadProjectionIntoPrograms();
    ReportGlErrors();
}

void LoadProjectionIntoPrograms()
{
    LoadProjection(DescriptionOf(ShaderProgram::kPlain));
    LoadProjection(DescriptionOf(ShaderProgram::kNormals));
    // Built only once first asked for (lighting, the T view); until then not
    // even asked about, so a run without them makes the same calls as before.
    for (const ShaderProgram onDemand : {ShaderProgram::kLit, ShaderProgram::kChecker}) {
        if (DescriptionOf(onDemand).handle != 0) {
            LoadProjection(DescriptionOf(onDemand));
        }
    }
}

void OnResize(GLFWwindow* /*window*/, int width, int height)
{
    glViewport(0, 0, width, height);
    projMatrix = CurrentProjection(width, height);
    LoadProjectionIntoPrograms();
    ReportGlErrors();
}
