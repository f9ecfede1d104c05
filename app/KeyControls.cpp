#include "app/KeyControls.h"

#include "core/AppState.h"
#include "core/GlDiagnostics.h"
#include "scene/Viewer.h"
#include "scene/FloorMesh.h"
#include "scene/SceneObjects.h"
#include "scene/SurfaceMesh.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>

namespace {

const double pi = 3.141592653589793;
const double twoPi = 6.283185307179586;
const double sqrt2 = 1.4142135623730951;
const double sqrtHalf = 0.7071067811865476;
const int minResolution = 3;
const int maxResolution = 80;

bool Shift(int mods)
{
    return (mods & GLFW_MOD_SHIFT) != 0;
}

struct KeyAction {
    int key;
    unsigned (*apply)(int mods);
};

// One row per key: the state change, and the follow-up it needs.
const KeyAction keyActions[] = {
    {GLFW_KEY_C, [](int) { cullEnabled = !cullEnabled; return kCullChanged; }},
    {GLFW_KEY_F, [](int m) { animIncrement *= Shift(m) ? sqrt2 : sqrtHalf; return kNoFollowUp; }},
    {GLFW_KEY_M, [](int m) {
         meshResolution = Shift(m) ? std::min(meshResolution + 1, maxResolution)
                                   : std::max(meshResolution - 1, minResolution);
         return kMeshResolution; }},
    {GLFW_KEY_N, [](int) { normalsMode = (normalsMode + 1) % 3; return kNoFollowUp; }},
    {GLFW_KEY_R, [](int) {
         if (singleStep) { singleStep = false; animRunning = true; } else { animRunning = !animRunning; }
         return kNoFollowUp; }},
    {GLFW_KEY_S, [](int) { singleStep = true; animRunning = true; return kNoFollowUp; }},
    {GLFW_KEY_W, [](int) { fillMode = !fillMode; return kFillChanged; }},
    {GLFW_KEY_ESCAPE, [](int) { return kCloseWindow; }},
    {GLFW_KEY_RIGHT, [](int) {
         cameraYaw += 0.01;
         if (cameraYaw > pi) cameraYaw -= twoPi;
         return kViewChanged; }},
    {GLFW_KEY_LEFT, [](int) {
         cameraYaw -= 0.01;
         if (cameraYaw < -pi) cameraYaw += twoPi;
         return kViewChanged; }},
    {GLFW_KEY_DOWN, [](int) { cameraPitch = std::max(cameraPitch - 0.01, -kMaxPitch); return kViewChanged; }},
    {GLFW_KEY_UP, [](int) { cameraPitch = std::min(cameraPitch + 0.01, kMaxPitch); return kViewChanged; }},
    {GLFW_KEY_HOME, [](int) {
         cameraDistanceOffset = std::min(cameraDistanceOffset + 0.2, kMaxDistanceOffset);
         return kViewChanged; }},
    {GLFW_KEY_END, [](int) {
         cameraDistanceOffset = std::max(cameraDistanceOffset - 0.2, kMinDistanceOffset);
         return kViewChanged; }},
};

}  // namespace

unsigned ApplyKey(int key, int mods)
{
    for (const KeyAction& action : keyActions) {
        if (action.key == key) {
            return action.apply(mods);
        }
    }
    return kNoFollowUp;
}

void OnKey(GLFWwindow* window, int key, int /*scancode*/, int action, int mods)
{
    if (action == GLFW_RELEASE) {
        return;
    }
    const unsigned followUp = ApplyKey(key, mods);
    if (followUp & kCloseWindow) {
        glfwSetWindowShouldClose(window, GLFW_TRUE);
    }
    if (followUp & kCullChanged) {
        if (cullEnabled) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        // The only upload of cullBackFaces: the normals program must know
        // whether back faces are culled to leave out their normals.
        if (programNormals != 0) {
            glUseProgram(programNormals);
            glUniform1i(cullBackFacesLoc, cullEnabled ? 1 : 0);
        }
    }
    if (followUp & kFillChanged) {
        glPolygonMode(GL_FRONT_AND_BACK, fillMode ? GL_FILL : GL_LINE);
    }
    if (followUp & kViewChanged) {
        RebuildViewMatrix();
    }
    if (followUp & kMeshResolution) {
        // Rebuilt on every press, also at a bound; the shapes only follow
        // when their counts change.
        BuildFloorMesh();
        BuildSurfaceMesh();
        ReportGlErrors();
        ApplyMeshResolution();
    }
}
